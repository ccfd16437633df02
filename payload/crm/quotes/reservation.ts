// Confirming a reservation: the lead becomes "reserva_confirmada" and gets its departure.
// Used by the trip file's booking and by the confirmation from the lead board.
import type { AgencySnapshot, LeadRecord, SalidaRecord } from "../core";
import { addDays, fieldText, isBooked, latestQuote, newId, nowIso, todayLima, withoutAccents } from "../core";
import { withTripNote } from "./tripNotes";

export interface ReservationResult {
  lead: LeadRecord;
  salida: SalidaRecord;
  /** True when the departure was created by this confirmation. */
  isNew: boolean;
}

/**
 * Departure code used until the trip file gives the departure its file reference:
 * three letters of the name ("RES" without letters), the travel date as yymmdd
 * (today when the lead has none) and "-G1".
 */
export function provisionalDepartureCode(lead: Pick<LeadRecord, "name" | "travelDate">, today: string): string {
  const letters = withoutAccents(fieldText(lead.name))
    .replace(/[^A-Za-z]/g, "")
    .slice(0, 3)
    .toUpperCase();
  const date = (lead.travelDate || today).replace(/-/g, "").slice(2);
  return `${letters || "RES"}-${date}-G1`;
}

function reservationNotes(lead: LeadRecord): string {
  let notes = "Reserva: " + lead.name;
  if (lead.email) notes += " · " + lead.email;
  if (lead.phone) notes += " · " + lead.phone;
  return notes;
}

/** What a booked quote version fixes on the departure: its code, last day and program. */
export interface DepartureFromPlan {
  code: string;
  returnDate: string;
  /** The version's title, kept in the departure's `custom_data` as "programa". */
  programa: string;
}

/**
 * The lead booked on its existing departure, or on a new private departure made from it.
 * With `plan` (a booking from the trip file) the departure, new or existing, takes the plan's
 * code, return date and program, and the note names that code.
 */
export function confirmReservation(snapshot: AgencySnapshot, lead: LeadRecord, userName: string, plan?: DepartureFromPlan): ReservationResult {
  const now = nowIso();
  const today = todayLima();
  const existing = lead.salidaId ? snapshot.salidas.find((s) => s.id === lead.salidaId) : undefined;
  let salida: SalidaRecord;
  if (existing) {
    salida = existing;
  } else {
    const tour = lead.tourId ? snapshot.tours.find((t) => t.id === lead.tourId) : undefined;
    const departureDate = lead.travelDate ?? "";
    const days = Number(tour?.durationDays);
    const returnDate = Number.isInteger(days) && days > 1 ? addDays(departureDate, days - 1) : "";
    const created: SalidaRecord = {
      id: newId(),
      code: provisionalDepartureCode(lead, today),
      tourId: lead.tourId ?? "",
      departureDate,
      type: "Reserva privada",
      status: "Confirmada",
      guide: "",
      transport: "",
      pickupHotel: lead.pickupHotel ?? "",
      capacity: Math.max(lead.numPassengers || 2, 2),
      notes: reservationNotes(lead),
      createdAt: now,
      leadId: lead.id,
      ticket_number: "",
      train_provider: "",
      transport_provider: "",
      checklist: {
        pasaportes: false,
        dietas: false,
        hotel_recojo: Boolean(lead.pickupHotel),
        tickets: false,
        guia_confirmado: false,
        transporte: false,
        briefing_cliente: false,
      },
      custom_data: {},
    };
    if (returnDate) created.returnDate = returnDate;
    salida = created;
  }
  if (plan) {
    salida = { ...salida, code: plan.code, custom_data: { ...(salida.custom_data ?? {}), programa: plan.programa } };
    if (plan.returnDate) salida.returnDate = plan.returnDate;
  }
  const note = existing
    ? `Reserva confirmada — vinculada a salida ${salida.code}`
    : `Reserva confirmada — salida ${salida.code} creada · link pasajero listo`;
  const tourId = lead.tourId || salida.tourId;
  const travelDate = lead.travelDate || salida.departureDate;
  const booked = withTripNote({ ...lead, stage: "reserva_confirmada", salidaId: salida.id, lastContact: now }, note, userName, now);
  if (tourId) booked.tourId = tourId;
  if (travelDate) booked.travelDate = travelDate;
  return { lead: booked, salida, isNew: !existing };
}

/** The snapshot with the booked lead replaced and its departure added or replaced. */
export function applyReservation(snapshot: AgencySnapshot, result: ReservationResult): AgencySnapshot {
  const leads = snapshot.leads.map((l) => (l.id === result.lead.id ? result.lead : l));
  const salidas = result.isNew
    ? [...snapshot.salidas, result.salida]
    : snapshot.salidas.map((s) => (s.id === result.salida.id ? result.salida : s));
  return { ...snapshot, leads, salidas };
}

export type BoardConfirmation =
  | { kind: "none" }
  | { kind: "review" }
  | { kind: "confirmed"; snapshot: AgencySnapshot };

/** Info toast shown with the trip file when a lead cannot be confirmed from the board. */
export const reviewBeforeConfirming = "Revisa fechas y precio en el plan antes de confirmar.";
/** Toast shown with the trip file after a confirmation from the board. */
export const confirmedFromBoard = "Reserva confirmada · Cobro pendiente";

/**
 * Confirmation from the lead board (a drop on "Reserva Confirmada" or "✓ Confirmar reserva").
 * Booked and lost leads stay as they are; a quoted lead, or one without travel date or value,
 * has to be reviewed in its trip file; otherwise the reservation is confirmed. No services are
 * created and the WhatsApp consent is left alone.
 */
export function confirmFromLeadBoard(snapshot: AgencySnapshot, leadId: string, userName: string): BoardConfirmation {
  const lead = snapshot.leads.find((l) => l.id === leadId);
  if (!lead || isBooked(lead) || lead.stage === "perdido") return { kind: "none" };
  if (latestQuote(lead) || !lead.travelDate || !(Number(lead.value) > 0)) return { kind: "review" };
  return { kind: "confirmed", snapshot: applyReservation(snapshot, confirmReservation(snapshot, lead, userName)) };
}
