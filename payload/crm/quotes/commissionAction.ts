// Sales commissions: a cost of type "Pago a Guía/Equipo" computed on one collected payment of
// the trip, at most one per payment, registered pending with the seller's name and rate.
import type { AgencySnapshot, LeadRecord, PagoRecord } from "../core";
import { fieldText, formatDate, todayLima } from "../core";
import type { CommandResult } from "../core/app";
import { centsInLeadCurrency, isCollected, isDueDate, referenceTaken, tripMovement } from "./payments";
import { replaceLead, withTripNote } from "./tripNotes";
import type { TripActor } from "./tripActionTypes";

export interface CommissionAction {
  kind: "commission";
  paymentId: string;
  /** Hundredths of a percent: 500 is 5 %. */
  rate: number;
  seller: string;
  dueDate: string;
}

/** A collected payment of the trip, as the commission form offers it. */
export interface TripIncome {
  id: string;
  /** The payment's reference, else its date as dd/mm/yyyy. */
  receipt: string;
  /** Cents of the lead's currency. */
  cents: number;
}

export const COMMISSION_MESSAGES = {
  invalid: "Revisa el cobro, vendedor, porcentaje y fecha.",
  twice: "Este cobro ya tiene una comisión.",
  tooSmall: "La comisión calculada es inferior a un céntimo.",
} as const;

export const SELLER_MAX = 100;
export const RATE_MAX = 10_000;

/** The commission in cents: cents × rate ÷ 10 000, halves rounded up. */
export function commissionCents(cents: number, rate: number): number {
  if (!Number.isSafeInteger(cents) || !Number.isSafeInteger(rate) || cents <= 0 || rate <= 0) return 0;
  return Math.floor((cents * rate + 5_000) / 10_000);
}

/** A rate in hundredths of a percent as a plain percentage: 250 → "2.5", 500 → "5". */
export function ratePercentText(rate: number): string {
  return String(rate / 100);
}

/** The reference every commission of a payment carries. */
export function commissionReference(paymentId: string): string {
  return "COM-" + paymentId;
}

/** The lead's collected payments above 0, as the commission form offers them. */
export function tripIncome(lead: Pick<LeadRecord, "id" | "currency">, movements: readonly PagoRecord[]): TripIncome[] {
  return movements
    .filter((m) => isCollected(lead, m))
    .map((m) => ({ id: m.id, receipt: fieldText(m.receipt) || formatDate(m.date), cents: centsInLeadCurrency(lead, m) ?? 0 }))
    .filter((m) => m.cents > 0);
}

/** Whether a commission that is not voided was computed on this payment. */
export function hasLiveCommission(movements: readonly PagoRecord[], paymentId: string): boolean {
  return movements.some((m) => m.status !== "Anulado" && m.commission?.paymentId === paymentId);
}

export function applyCommission(
  snapshot: AgencySnapshot,
  action: CommissionAction,
  { lead, userName }: TripActor,
  today: string = todayLima(),
): CommandResult {
  const payment = tripIncome(lead, snapshot.pagos).find((p) => p.id === action.paymentId);
  const seller = fieldText(action.seller).trim();
  const rate = action.rate;
  if (!payment || !seller || seller.length > SELLER_MAX || !Number.isInteger(rate) || rate < 1 || rate > RATE_MAX || !isDueDate(action.dueDate)) {
    return { error: COMMISSION_MESSAGES.invalid };
  }
  // A voided commission leaves the reference check, as every voided movement does.
  if (hasLiveCommission(snapshot.pagos, payment.id) || referenceTaken(snapshot.pagos, lead.id, commissionReference(payment.id))) return { error: COMMISSION_MESSAGES.twice };
  const cents = commissionCents(payment.cents, rate);
  if (cents === 0) return { error: COMMISSION_MESSAGES.tooSmall };

  const movement = tripMovement(
    lead,
    cents,
    {
      type: "Pago a Guía/Equipo",
      concept: `Comisión · ${seller} · ${ratePercentText(rate)} %`,
      method: "Transferencia",
      status: "Pendiente",
      receipt: commissionReference(payment.id),
      dueDate: action.dueDate,
      commission: { paymentId: payment.id, seller, rate },
    },
    today,
  );
  const noted = withTripNote(lead, `Comisión por pagar · ${seller}`, userName);
  return { snapshot: { ...replaceLead(snapshot, noted), pagos: [...snapshot.pagos, movement] } };
}
