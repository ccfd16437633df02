import { afterEach, beforeEach, describe, expect, it } from "vitest";
import type { AgencySnapshot, PassengerRecord } from "../core";
import { isUuidV4, setClock } from "../core";
import { lead, salida, snapshotWith } from "../core/app/testing/fixtures";
import {
  CODE_AND_PROGRAM_REQUIRED,
  DEPARTURE_GONE,
  deleteDeparture,
  draftFromDeparture,
  newDepartureDraft,
  removePassengerFromDeparture,
  saveDeparture,
  toggleChecklistItem,
  type DepartureDraft,
} from "./departureChanges";

const NOW = "2026-12-16T15:00:00.000Z";
beforeEach(() => setClock(NOW));
afterEach(() => setClock(null));

function saved(outcome: { snapshot: AgencySnapshot } | { error: string }): AgencySnapshot {
  if ("error" in outcome) throw new Error(outcome.error);
  return outcome.snapshot;
}

const stored = salida("s1", {
  code: "VAL-20261220-G1",
  tourId: "t1",
  departureDate: "2026-12-20",
  returnDate: "2026-12-21",
  capacity: 16,
  notes: "Grupo del colegio",
  transport: "Bus antiguo",
  checklist: { pasaportes: true },
  custom_data: { programa: "Valle a medida", cf1: "Ventana" },
  leadId: "l1",
});
const passenger = (id: string, salidaId?: string) => ({ id, name: id, salidaId, createdAt: NOW }) as PassengerRecord;
const base = () =>
  snapshotWith({ salidas: [stored, salida("s2")], passengers: [passenger("p1", "s1"), passenger("p2", "s2")], leads: [lead("l1", { salidaId: "s1" })] });

describe("saveDeparture", () => {
  it("appends a new departure with an id, 12 seats, the form's values and the creation instant", () => {
    const draft: DepartureDraft = {
      ...newDepartureDraft(),
      code: "  CUS-20261224-G1 ",
      tourId: "t2",
      departureDate: "2026-12-24",
      transportHotel: "Hotel Plaza",
      guide: "Rosa",
      custom_data: { cf1: "Pasillo" },
    };
    const after = saved(saveDeparture(base(), draft));
    expect(after.salidas).toHaveLength(3);
    const created = after.salidas[2];
    expect(isUuidV4(created.id)).toBe(true);
    expect(created).toEqual({
      id: created.id,
      code: "CUS-20261224-G1",
      tourId: "t2",
      departureDate: "2026-12-24",
      type: "Salida programada",
      status: "Planificada",
      guide: "Rosa",
      transport: "Hotel Plaza",
      pickupHotel: "Hotel Plaza",
      ticket_number: "",
      train_provider: "",
      transport_provider: "",
      custom_data: { cf1: "Pasillo" },
      capacity: 12,
      createdAt: NOW,
    });
  });

  it("overlays the form on the latest stored record: capacity, checklist and notes stay; a cleared return date goes", () => {
    const draft = { ...draftFromDeparture(stored), guide: "Julián", returnDate: "", status: "Confirmada" as const };
    // A tick landed after the form was opened.
    const latest = toggleChecklistItem("s1", "dietas", true)(base());
    const edited = saved(saveDeparture(latest, draft, "s1")).salidas[0];
    expect(edited).toMatchObject({ id: "s1", guide: "Julián", status: "Confirmada", capacity: 16, notes: "Grupo del colegio", leadId: "l1" });
    expect(edited.checklist).toEqual({ pasaportes: true, dietas: true });
    expect(edited.custom_data).toEqual({ programa: "Valle a medida", cf1: "Ventana" });
    expect("returnDate" in edited).toBe(false);
  });

  it("shows the pick-up hotel in the one transport field, else the transport", () => {
    expect(draftFromDeparture(stored).transportHotel).toBe("Bus antiguo");
    expect(draftFromDeparture({ ...stored, pickupHotel: "Hotel Sol" }).transportHotel).toBe("Hotel Sol");
  });

  it.each([
    ["a code of spaces only", { code: "   ", tourId: "t1" }, ""],
    ["no program on a new departure", { code: "A-1", tourId: "" }, ""],
    ["no program on a departure without a booked title", { code: "A-1", tourId: "" }, "s2"],
  ])("refuses %s", (_case, fields, editingId) => {
    const before = base();
    expect(saveDeparture(before, { ...newDepartureDraft(), ...fields }, editingId)).toEqual({ error: CODE_AND_PROGRAM_REQUIRED });
  });

  it("lets a booked program title stand in for the program of an existing departure", () => {
    const draft = { ...draftFromDeparture(stored), tourId: "" };
    expect(saved(saveDeparture(base(), draft, "s1")).salidas[0].tourId).toBe("");
  });

  it("refuses to save a departure deleted meanwhile instead of dropping the edit silently", () => {
    const gone = deleteDeparture("s1")(base());
    expect(saveDeparture(gone, draftFromDeparture(stored), "s1")).toEqual({ error: DEPARTURE_GONE });
  });
});

describe("deleteDeparture", () => {
  it("removes only the departure; passengers and leads keep their reference", () => {
    const before = base();
    const after = deleteDeparture("s1")(before);
    expect(after.salidas.map((s) => s.id)).toEqual(["s2"]);
    expect(after.passengers).toEqual(before.passengers);
    expect(after.leads).toEqual(before.leads);
  });

  it("leaves the snapshot as it is for an unknown id", () => {
    const before = base();
    expect(deleteDeparture("nope")(before)).toBe(before);
  });
});

describe("toggleChecklistItem", () => {
  it("two ticks in a row both survive, other items unchanged, other departures untouched", () => {
    const before = base();
    const after = toggleChecklistItem("s1", "tickets", true)(toggleChecklistItem("s1", "pasaportes", false)(before));
    expect(after.salidas[0].checklist).toEqual({ pasaportes: false, tickets: true });
    expect(after.salidas[1]).toBe(before.salidas[1]);
    expect(before.salidas[0].checklist).toEqual({ pasaportes: true });
  });

  it("starts from an empty checklist when the departure has none", () => {
    const before = snapshotWith({ salidas: [{ ...salida("s3"), checklist: undefined }] });
    expect(toggleChecklistItem("s3", "briefing_cliente", true)(before).salidas[0].checklist).toEqual({ briefing_cliente: true });
  });
});

describe("removePassengerFromDeparture", () => {
  it("keeps the passenger without a departure", () => {
    const after = removePassengerFromDeparture("p1")(base());
    expect(after.passengers[0]).toEqual({ id: "p1", name: "p1", createdAt: NOW });
    expect(after.passengers[1].salidaId).toBe("s2");
  });
});
