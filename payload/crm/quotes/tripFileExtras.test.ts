import { describe, expect, it } from "vitest";
import type { AllotmentRecord, ServicioRecord } from "../core";
import { lead, payment, salida, snapshotWith } from "../core/app/testing/fixtures";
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

describe("tripFileExtras: seller and income", () => {
  const team = [{ id: "u-7", name: "Sofía Ventas" }];
  const trip = lead("a", { assignedTo: "u-7", currency: "PEN" });
  const snapshot = snapshotWith({
    leads: [trip],
    pagos: [
      payment("a", 100, { id: "in", currency: "PEN", amount_pen: 100, receipt: "OP-1" }),
      payment("a", 30, { id: "usd", currency: "USD", amount_usd: 30, amount_pen: 112.5, date: "2030-01-02", receipt: undefined }),
      payment("a", 30, { id: "pending", status: "Pendiente" }),
      payment("a", 0, { id: "zero", currency: "PEN", amount_pen: 0 }),
    ],
  });

  it.each([
    ["admin", "Sofía Ventas", ["in", "usd"]],
    ["finanzas", "Sofía Ventas", ["in", "usd"]],
    ["ventas", "", []],
    ["operaciones", "", []],
  ])("for %s", (role, seller, ids) => {
    const extras = tripFileExtras(snapshot, trip, role, "2030-01-10", team);
    expect(extras.seller).toBe(seller);
    expect(extras.income.map((i) => i.id)).toEqual(ids);
  });

  it("keeps a name typed as the seller, and gives the date when a payment has no reference", () => {
    const named = { ...trip, assignedTo: "Mateo" };
    const extras = tripFileExtras(snapshot, named, "finanzas", "2030-01-10", team);
    expect(extras.seller).toBe("Mateo");
    expect(extras.income).toEqual([
      { id: "in", receipt: "OP-1", cents: 10_000 },
      { id: "usd", receipt: "02/01/2030", cents: 11_250 },
    ]);
  });
});
