// The trip action "pay": a customer collection registered on a booked trip. The amount may not
// exceed what is left to collect; the collection that reaches it finishes the balance.
import type { AgencySnapshot, LeadRecord, PagoRecord } from "../core";
import { fieldText, nowIso, todayLima } from "../core";
import type { CommandResult } from "../core/app";
import type { NoticeJob } from "./types";
import { AUTOMATIC_ADVANCE_NOTE, balanceCents, isCustomerMovement, isPagoMethod, referenceTaken, tripMovement } from "./payments";
import { replaceLead, withTripNote } from "./tripNotes";
import { consentInForce } from "./whatsapp";
import type { TripActor } from "./tripActionTypes";

export interface PayAction {
  kind: "pay";
  /** Cents of the lead's currency. */
  cents: number;
  reference: string;
  method: string;
}

export const PAY_REFUSED = "Verifica la referencia y el saldo pendiente.";
export const REFERENCE_TAKEN = "La referencia ya existe en esta reserva.";

/** The longest reference of a collection or a cost. */
export const REFERENCE_MAX = 80;

export function applyPay(snapshot: AgencySnapshot, action: PayAction, { lead, userName }: TripActor, today: string = todayLima()): CommandResult {
  const balance = balanceCents(lead, snapshot.pagos);
  const reference = fieldText(action.reference).trim();
  const cents = action.cents;
  if (!reference || reference.length > REFERENCE_MAX || !isPagoMethod(action.method) || !Number.isSafeInteger(cents) || cents <= 0 || cents > balance) {
    return { error: PAY_REFUSED };
  }
  if (referenceTaken(snapshot.pagos, lead.id, reference)) return { error: REFERENCE_TAKEN };

  const finishes = cents === balance;
  const movement: PagoRecord = tripMovement(
    lead,
    cents,
    {
      type: finishes ? "Pago Cliente - Saldo" : "Pago Cliente - Adelanto",
      concept: `Cobro · ${lead.name}`,
      method: action.method,
      status: "Pagado",
      receipt: reference,
    },
    today,
  );

  let paid: LeadRecord = { ...lead };
  if (lead.whatsapp && consentInForce(lead) && lead.stage !== "tour_finalizado") {
    const entry: NoticeJob = { key: movement.id, event: "abono", date: today, amount: cents, state: "Simulado" };
    paid.whatsapp = { ...lead.whatsapp, history: [...(lead.whatsapp.history ?? []), entry] };
  }
  if (lead.trip && Array.isArray(lead.trip.notices)) {
    paid.trip = { ...lead.trip, notices: lead.trip.notices.map((n) => (n && n.kind === "Saldo" && !n.done && !n.archived ? { ...n, archived: true } : n)) };
  }
  if (finishes) {
    if (lead.stage !== "tour_finalizado") paid.stage = "pago_completado";
    paid.paymentReceivedAt = nowIso();
  }
  paid = withTripNote(paid, `Cobro registrado · ${reference}`, userName);

  const pagos = snapshot.pagos.filter(
    (m) => !(m.leadId === lead.id && m.status === "Pendiente" && isCustomerMovement(m) && m.notes === AUTOMATIC_ADVANCE_NOTE),
  );
  return { snapshot: { ...replaceLead(snapshot, paid), pagos: [...pagos, movement] } };
}
