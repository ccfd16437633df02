import { describe, expect, it } from "vitest";
import type { AllotmentRecord, ServicioRecord } from "../core";
import { lead, salida, snapshotWith } from "../core/app/testing/fixtures";
import { allotmentShare, tripFileExtras } from "./tripFileExtras";

const allotment = (id: string, date: string, holds: AllotmentRecord["holds"] = []): AllotmentRecord => ({
  id, provider: "Tren Sur", service: "Cusco – Aguas Calientes", contact: "", date, capacity: 12, unit: "Asientos", holds, rev: 1,
});
const service = (id: string, estado: ServicioRecord["estado"], leadId = "a"): ServicioRecord => ({
  id, leadId, tipo: "Tour", detalle: `Servicio ${id}`, inicio: "2030-05-10", fin: "2030-05-10", proveedor: "", codigo: "", estado, notas: "",
});

describe("allotmentShare", () => {
  it("leaves out the other trips' holds and counts what is free and what is this lead's", () => {
    const share = allotmentShare(allotment("x", "2030-05-10", [{ id: "a", units: 5 }, { id: "b", units: 7 }]), "c");
    expect(share).toMatchObject({ left: 0, mine: 0, capacity: 12 });
    expect("holds" in share).toBe(false);
    expect(allotmentShare(allotment("x", "2030-05-10", [{ id: "a", units: 5 }]), "a")).toMatchObject({ left: 7, mine: 5 });
  });
});

describe("tripFileExtras", () => {
  const snapshot = snapshotWith({
    leads: [lead("a", { salidaId: "s1" })],
    salidas: [salida("s1", { returnDate: "2030-05-12" })],
    allotments: [allotment("late", "2030-06-01"), allotment("past", "2026-01-01"), allotment("held", "2026-02-01", [{ id: "a", units: 2 }]), allotment("soon", "2030-05-10")],
    servicios: [service("1", "Por solicitar"), service("2", "Cancelado"), service("3", "Confirmado", "b")],
  });
  const a = snapshot.leads[0];

  it("keeps allotments held by the lead or dated today or later, by date", () => {
    expect(tripFileExtras(snapshot, a, "operaciones", "2026-12-16").slots.map((s) => s.id)).toEqual(["held", "soon", "late"]);
    expect(tripFileExtras(snapshot, a, "finanzas", "2026-12-16").slots).toEqual([]);
  });

  it("shows the traveller's live services to sellers only, and the departure's return day", () => {
    const extras = tripFileExtras(snapshot, a, "ventas", "2026-12-16");
    expect(extras.services).toEqual([{ detalle: "Servicio 1", inicio: "2030-05-10", estado: "Por solicitar" }]);
    expect(extras.lastDay).toBe("2030-05-12");
    expect(tripFileExtras(snapshot, a, "operaciones", "2026-12-16").services).toEqual([]);
    expect(tripFileExtras(snapshot, lead("z"), "admin", "2026-12-16").lastDay).toBeUndefined();
  });
});
