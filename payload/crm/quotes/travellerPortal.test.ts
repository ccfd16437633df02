import { describe, expect, it } from "vitest";
import type { ServicioRecord } from "../core";
import { lead, payment, salida, snapshotWith } from "../core/app/testing/fixtures";
import { travellerPortal } from "./travellerPortal";
import { item, program, version } from "./testing/fixtures";

const service = (id: string, estado: ServicioRecord["estado"]): ServicioRecord => ({
  id, leadId: "1a2b3c4d-aaaa", tipo: "Hotel", detalle: `Hotel ${id}`, inicio: "2030-02-02", fin: "2030-02-03", proveedor: "", codigo: "", estado, notas: "",
});

const v1 = version({ title: "Primera idea", items: [item({ until: 2 })] });
const v2 = version({ title: "Cusco clásico", start: "2030-02-01", items: [item({ until: 4 })] });
const booked = lead("1a2b3c4d-aaaa", {
  name: "  María José Quispe ",
  stage: "reserva_confirmada",
  numPassengers: 3,
  value: 1234.56,
  currency: "USD",
  trip: { quotes: [v1, v2], notices: [] },
});

describe("travellerPortal", () => {
  it("fills the traveller's view from the latest version, the payments and the live services", () => {
    const snapshot = snapshotWith({
      leads: [booked],
      pagos: [payment(booked.id, 200), payment(booked.id, 34.5), payment(booked.id, 99, { status: "Pendiente" }), payment("otro", 50)],
      servicios: [service("a", "Confirmado"), service("b", "Cancelado"), service("c", "Solicitado")],
    });
    expect(travellerPortal(snapshot, snapshot.leads[0], "ventas", "2030-01-10")).toEqual({
      agency: "Valdoranta",
      firstName: "María",
      reference: "V-1A2B3C4D",
      title: "Cusco clásico",
      start: "2030-02-01",
      end: "2030-02-04",
      travellers: 3,
      saleCents: 123_456,
      collectedCents: 23_450,
      currency: "USD",
      services: [
        { detalle: "Hotel a", inicio: "2030-02-02", estado: "Confirmado" },
        { detalle: "Hotel c", inicio: "2030-02-02", estado: "Solicitado" },
      ],
      plan: v2,
      versionNumber: 2,
    });
  });

  it("ends the trip on the departure's return day when it has one", () => {
    const snapshot = snapshotWith({ leads: [{ ...booked, salidaId: "s1" }], salidas: [salida("s1", { returnDate: "2030-02-06" })] });
    expect(travellerPortal(snapshot, snapshot.leads[0], "admin", "2030-01-10").end).toBe("2030-02-06");
  });

  it("a booked lead without versions shows the default draft's title and dates and no plan", () => {
    const noVersions = lead("1a2b3c4d-bbbb", { name: "Luis", stage: "reserva_confirmada", travelDate: "2030-03-05", tourId: "t1", value: 500 });
    const snapshot = snapshotWith({ leads: [noVersions], tours: [program("t1", { name: "Paracas y Huacachina", active: true })] });
    const view = travellerPortal(snapshot, snapshot.leads[0], "admin", "2030-01-10");
    expect(view).toMatchObject({ title: "Paracas y Huacachina", start: "2030-03-05", end: "2030-03-05", plan: null, versionNumber: 0, saleCents: 50_000, collectedCents: 0 });
  });
});
