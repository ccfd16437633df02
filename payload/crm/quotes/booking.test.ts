import { afterEach, beforeEach, describe, expect, it } from "vitest";
import type { AgencySnapshot, LeadRecord, ServicioRecord } from "../core";
import { fileReference, setClock } from "../core";
import { lead, salida, snapshotWith } from "../core/app/testing/fixtures";
import { item, version } from "./testing/fixtures";
import { BOOK_REVIEW, applyBooking, servicesFromVersion } from "./booking";
import { applyTripAction } from "./tripActions";
import type { QuoteVersion } from "./types";

const TODAY = "2030-04-01";
beforeEach(() => setClock("2030-04-01T15:00:00.000Z"));
afterEach(() => setClock(null));

/** Tour on days 1 to 2 and Hotel on day 1 from 2030-05-10, for 3 travellers. */
const plan: QuoteVersion = version({
  title: "Cusco y Valle",
  start: "2030-05-10",
  valid: "2030-04-20",
  people: 3,
  currency: "PEN",
  items: [
    item({ kind: "Tour", title: "Valle Sagrado", day: 1, until: 2, time: "08:30", detail: "Recojo en hotel", price: 20_000, perPerson: true }),
    item({ kind: "Hotel", title: "Hotel Plaza", day: 1, until: 1, time: "", detail: "", price: 15_000, perPerson: false }),
  ],
});

function quoted(fields: Partial<LeadRecord> = {}, versions: QuoteVersion[] = [plan]): LeadRecord {
  return lead("7f3a9c21-0000-4000-8000-000000000001", {
    name: "Ñandú Viajes",
    stage: "cotizacion_enviada",
    travelDate: "2030-01-01",
    value: 1,
    numPassengers: 1,
    currency: "USD",
    trip: { quotes: versions, notices: [] },
    ...fields,
  });
}

function book(snapshot: AgencySnapshot, id: string, role = "ventas"): AgencySnapshot {
  const result = applyTripAction(snapshot, id, role, "Sofía", { kind: "book" });
  if ("error" in result) throw new Error(result.error);
  return result.snapshot;
}

describe("book", () => {
  it("fixes the version on the lead, creates the departure and the services still to request", () => {
    const l = quoted();
    const after = book(snapshotWith({ leads: [l] }), l.id);
    const booked = after.leads[0];
    expect(booked).toMatchObject({
      stage: "reserva_confirmada",
      travelDate: "2030-05-10",
      currency: "PEN",
      numPassengers: 3,
      value: 750, // 3 × 200.00 + 150.00
      salidaId: after.salidas[0].id,
    });
    expect(after.salidas).toHaveLength(1);
    expect(after.salidas[0]).toMatchObject({
      code: fileReference(l),
      departureDate: "2030-05-10",
      returnDate: "2030-05-11",
      capacity: 3,
      leadId: l.id,
      custom_data: { programa: "Cusco y Valle" },
    });
    expect(booked.interactions[0]).toMatchObject({
      type: "nota",
      notes: `Reserva confirmada — salida ${fileReference(l)} creada · link pasajero listo`,
      createdBy: "Sofía",
    });
    expect(after.servicios.map(({ tipo, detalle, inicio, fin, estado, proveedor, codigo, notas, leadId }) => ({ tipo, detalle, inicio, fin, estado, proveedor, codigo, notas, leadId }))).toEqual([
      { tipo: "Tour", detalle: "Valle Sagrado", inicio: "2030-05-10", fin: "2030-05-11", estado: "Por solicitar", proveedor: "", codigo: "", notas: "08:30 · Recojo en hotel", leadId: l.id },
      { tipo: "Hotel", detalle: "Hotel Plaza", inicio: "2030-05-10", fin: "2030-05-10", estado: "Por solicitar", proveedor: "", codigo: "", notas: "", leadId: l.id },
    ]);
    expect(new Set(after.servicios.map((s) => s.id)).size).toBe(2);
    expect(after.pagos).toEqual([]);
  });

  it("reuses the departure the lead points to and sets its code, return date and program from the version", () => {
    const existing = salida("s1", { code: "AND-20300510-G1", departureDate: "2030-05-10", returnDate: "2030-05-20", custom_data: { guia: "Rosa" } });
    const other = salida("s2");
    const l = quoted({ salidaId: "s1" });
    const after = book(snapshotWith({ leads: [l], salidas: [existing, other] }), l.id);
    expect(after.salidas.map((s) => s.id)).toEqual(["s1", "s2"]);
    expect(after.salidas[0]).toMatchObject({ code: fileReference(l), returnDate: "2030-05-11", custom_data: { guia: "Rosa", programa: "Cusco y Valle" } });
    expect(after.salidas[1]).toEqual(other);
    expect(after.leads[0].interactions[0].notes).toBe(`Reserva confirmada — vinculada a salida ${fileReference(l)}`);
  });

  it.each([
    ["the latest version's offer expired yesterday", [version({ ...plan, valid: "2030-03-31" })]],
    ["an older version is fine but the latest is not", [plan, version({ ...plan, title: "" })]],
  ])("is refused when %s, leaving the snapshot as it was", (_case, versions) => {
    const l = quoted({}, versions);
    const before = snapshotWith({ leads: [l] });
    const copy = structuredClone(before);
    expect(applyTripAction(before, l.id, "admin", "Gerencia", { kind: "book" })).toEqual({ error: BOOK_REVIEW });
    expect(before).toEqual(copy);
  });

  it("adds no service the lead already has unless that one was cancelled", () => {
    const l = quoted();
    const have = (fields: Partial<ServicioRecord>): ServicioRecord => ({
      id: "sv-" + fields.estado,
      leadId: l.id,
      tipo: "Tour",
      detalle: "Valle Sagrado",
      inicio: "2030-05-10",
      fin: "2030-05-11",
      proveedor: "Andes",
      codigo: "X1",
      notas: "",
      estado: "Confirmado",
      ...fields,
    });
    const kept = have({ estado: "Confirmado" });
    const cancelledHotel = have({ estado: "Cancelado", tipo: "Hotel", detalle: "Hotel Plaza", fin: "2030-05-10" });
    const otherLead = have({ estado: "Solicitado", leadId: "someone-else", tipo: "Hotel", detalle: "Hotel Plaza", fin: "2030-05-10" });
    const after = book(snapshotWith({ leads: [l], servicios: [kept, cancelledHotel, otherLead] }), l.id);
    expect(after.servicios.slice(0, 3)).toEqual([kept, cancelledHotel, otherLead]);
    expect(after.servicios.slice(3).map((s) => [s.tipo, s.estado])).toEqual([["Hotel", "Por solicitar"]]);
  });

  it("keeps two equal lines of one version as two requests", () => {
    const twice = version({ ...plan, items: [plan.items[1], plan.items[1]] });
    expect(servicesFromVersion(twice, "x", [])).toHaveLength(2);
  });

  it("restarts the WhatsApp consent today and recomputes its notices on the booked lead", () => {
    const l = quoted({ whatsapp: { phone: "51987654321", source: "En oficina", enabled: "2030-03-01", follow: true, survey: false, history: [] } as never });
    const seen: LeadRecord[] = [];
    const result = applyBooking(snapshotWith({ leads: [l] }), l, "Sofía", TODAY, (snap, changed) => {
      seen.push(changed);
      expect(snap.leads[0].whatsapp?.enabled).toBe(TODAY);
      return { ...changed, followRevision: 9 };
    });
    if ("error" in result) throw new Error(result.error);
    expect(seen.map((s) => [s.stage, s.whatsapp?.enabled])).toEqual([["reserva_confirmada", TODAY]]);
    expect(result.snapshot.leads[0]).toMatchObject({ followRevision: 9, whatsapp: { enabled: TODAY, phone: "51987654321" } });
  });

  it("records today's booking notice for a consent in force, and only restarts one for an old number", () => {
    const consent = { phone: "51987654321", source: "En oficina", enabled: "2030-03-01", follow: true, survey: false, history: [] };
    const current = quoted({ phone: "987 654 321", whatsapp: consent as never });
    const stale = quoted({ phone: "+51 911 111 111", whatsapp: consent as never });
    const inForce = book(snapshotWith({ leads: [current] }), current.id).leads[0].whatsapp;
    expect(inForce).toMatchObject({ enabled: TODAY, history: [{ key: "reserva", event: "reserva", date: TODAY, state: "Simulado" }] });
    expect(book(snapshotWith({ leads: [stale] }), stale.id).leads[0].whatsapp).toEqual({ ...consent, enabled: TODAY });
  });

  it("leaves a lead without consent without one", () => {
    const l = quoted();
    const after = book(snapshotWith({ leads: [l] }), l.id);
    expect(after.leads[0].whatsapp).toBeUndefined();
  });
});
