import { afterEach, beforeEach, describe, expect, it } from "vitest";
import type { AgencySnapshot, LeadRecord, SalidaRecord } from "../core";
import { setClock } from "../core";
import { confirmFromLeadBoard, confirmReservation, provisionalDepartureCode } from "./reservation";

function lead(over: Partial<LeadRecord> = {}): LeadRecord {
  return {
    id: "l1",
    name: "Ñandú Viajes",
    email: "nandu@correo.pe",
    phone: "+51 987 654 321",
    origin: "WhatsApp",
    stage: "seguimiento",
    tourId: "t2",
    travelDate: "2030-01-05",
    numPassengers: 4,
    value: 1200,
    currency: "USD",
    preferredLanguage: "Español",
    dietaryRestrictions: [],
    tags: [],
    interactions: [],
    createdAt: "2029-12-01T10:00:00.000Z",
    ...over,
  };
}

function snapshot(leads: LeadRecord[], salidas: SalidaRecord[] = []): AgencySnapshot {
  return {
    leads,
    salidas,
    tours: [
      { id: "t1", name: "Machu Picchu", durationDays: 1 },
      { id: "t2", name: "Arequipa y Colca", durationDays: 3 },
    ] as never,
    conversations: [],
    targets: {},
    allotments: [],
    servicios: [],
    passengers: [],
    pagos: [],
    notifications: [],
    custom_fields: [],
    teamUsers: [],
    commissionPct: 5,
    campaignSpend: {},
  };
}

beforeEach(() => setClock("2029-12-20T15:00:00.000Z"));
afterEach(() => setClock(null));

describe("provisionalDepartureCode", () => {
  it.each([
    [{ name: "Ñandú Viajes", travelDate: "2030-01-05" }, "NAN-300105-G1"],
    [{ name: "élodie", travelDate: "2030-01-05" }, "ELO-300105-G1"],
    [{ name: "1234 · 56", travelDate: "2030-01-05" }, "RES-300105-G1"],
    [{ name: "O'B", travelDate: "2031-11-30" }, "OB-311130-G1"],
    [{ name: 2024 as never, travelDate: "2030-01-05" }, "RES-300105-G1"], // a name imported as a number
    [{ name: "Grupo Sur", travelDate: undefined }, "GRU-291220-G1"], // no travel date: today
  ])("%o → %s", (l, code) => {
    expect(provisionalDepartureCode(l, "2029-12-20")).toBe(code);
  });
});

describe("confirmReservation", () => {
  it("creates a private departure from the lead and books the lead on it", () => {
    const l = lead({ pickupHotel: "Hotel Sol" });
    const { lead: booked, salida, isNew } = confirmReservation(snapshot([l]), l, "Lucía");
    expect(isNew).toBe(true);
    expect(salida).toMatchObject({
      code: "NAN-300105-G1",
      tourId: "t2",
      departureDate: "2030-01-05",
      returnDate: "2030-01-07",
      type: "Reserva privada",
      status: "Confirmada",
      pickupHotel: "Hotel Sol",
      capacity: 4,
      notes: "Reserva: Ñandú Viajes · nandu@correo.pe · +51 987 654 321",
      createdAt: "2029-12-20T15:00:00.000Z",
      leadId: "l1",
      checklist: { pasaportes: false, dietas: false, hotel_recojo: true, tickets: false, guia_confirmado: false, transporte: false, briefing_cliente: false },
      custom_data: {},
    });
    expect(booked).toMatchObject({ stage: "reserva_confirmada", salidaId: salida.id, lastContact: "2029-12-20T15:00:00.000Z" });
    expect(booked.interactions[0]).toMatchObject({
      type: "nota",
      notes: "Reserva confirmada — salida NAN-300105-G1 creada · link pasajero listo",
      createdBy: "Lucía",
    });
  });

  it("one-day programs get no return date; capacity is at least 2", () => {
    const l = lead({ tourId: "t1", numPassengers: 1, email: undefined, phone: "", pickupHotel: undefined });
    const { salida } = confirmReservation(snapshot([l]), l, "Lucía");
    expect(salida.returnDate).toBeUndefined();
    expect(salida.capacity).toBe(2);
    expect(salida.notes).toBe("Reserva: Ñandú Viajes");
    expect(salida.checklist?.hotel_recojo).toBe(false);
  });

  it("reuses the departure the lead already points to and takes its program and date", () => {
    const existing = { id: "s9", code: "PER-041", tourId: "t1", departureDate: "2030-02-01" } as SalidaRecord;
    const l = lead({ salidaId: "s9", tourId: undefined, travelDate: undefined });
    const { lead: booked, salida, isNew } = confirmReservation(snapshot([l], [existing]), l, "Lucía");
    expect(isNew).toBe(false);
    expect(salida).toBe(existing);
    expect(booked).toMatchObject({ tourId: "t1", travelDate: "2030-02-01", salidaId: "s9" });
    expect(booked.interactions[0].notes).toBe("Reserva confirmada — vinculada a salida PER-041");
  });
});

describe("confirmFromLeadBoard", () => {
  it("does nothing for booked, lost or missing leads", () => {
    for (const stage of ["reserva_confirmada", "pago_completado", "tour_finalizado", "perdido"] as const) {
      expect(confirmFromLeadBoard(snapshot([lead({ stage })]), "l1", "X")).toEqual({ kind: "none" });
    }
    expect(confirmFromLeadBoard(snapshot([lead()]), "otro", "X")).toEqual({ kind: "none" });
  });

  it("sends quoted, undated or unpriced leads to review in the trip file", () => {
    const quoted = lead({ trip: { quotes: [{ title: "Q" } as never], notices: [] } });
    for (const l of [quoted, lead({ travelDate: undefined }), lead({ travelDate: "" }), lead({ value: 0 })]) {
      expect(confirmFromLeadBoard(snapshot([l]), "l1", "X")).toEqual({ kind: "review" });
    }
  });

  it("confirms: the lead is replaced and the new departure appended, nothing else changes", () => {
    const other = lead({ id: "l2", name: "Otro" });
    const before = snapshot([lead(), other], [{ id: "s0" } as SalidaRecord]);
    const result = confirmFromLeadBoard(before, "l1", "Lucía");
    if (result.kind !== "confirmed") throw new Error(result.kind);
    const after = result.snapshot;
    expect(after.leads.map((l) => l.id)).toEqual(["l1", "l2"]);
    expect(after.leads[1]).toBe(other);
    expect(after.leads[0].stage).toBe("reserva_confirmada");
    expect(after.salidas.map((s) => s.id)).toEqual(["s0", after.leads[0].salidaId]);
    expect(after.servicios).toEqual([]);
    expect(after.pagos).toEqual([]);
    expect(before.leads[0].stage).toBe("seguimiento"); // the input is left alone
  });
});
