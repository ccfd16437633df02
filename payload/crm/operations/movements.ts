// The agency's money movements as the finance section "Cobros" lists them: filters, the header
// totals, the balance of each booking, what each row offers, deletion, the concept suggestions
// and the notice left when a movement is recorded as paid.
import type { AgencySnapshot, LeadRecord, NotificationRecord, PagoRecord } from "../core";
import { fieldText, formatMoney, isBooked, newId, nowIso, unitsToCents } from "../core";
import { centsInLeadCurrency, isCollected, isCustomerMovement, saleCents } from "../quotes";

/** The filters of the list; "" is no filter. They live as long as the page. */
export interface MovementFilters {
  from: string;
  to: string;
  status: string;
  currency: string;
  type: string;
}

export const EMPTY_MOVEMENT_FILTERS: Readonly<MovementFilters> = Object.freeze({ from: "", to: "", status: "", currency: "", type: "" });
/** The page-long screen filters under which the finance section keeps its own. */
export const MOVEMENT_FILTER_KEYS: Readonly<Record<keyof MovementFilters, string>> = {
  from: "finanzas.from",
  to: "finanzas.to",
  status: "finanzas.status",
  currency: "finanzas.currency",
  type: "finanzas.type",
};

/** The day a movement counts on: its date, else the day of its creation, else "". */
export function movementDay(movement: Pick<PagoRecord, "date" | "createdAt">): string {
  return fieldText(movement.date) || fieldText(movement.createdAt).slice(0, 10);
}

/**
 * The movements that pass the search (in the concept or the lead's name, letter case ignored)
 * and the filters, in stored order. A movement without a day fails any set date bound.
 */
export function filterMovements(
  movements: readonly PagoRecord[],
  leadName: (leadId: string | undefined) => string,
  search: string,
  filters: MovementFilters,
): PagoRecord[] {
  const needle = search.toLowerCase();
  const { from, to, status, currency, type } = filters;
  return movements.filter((m) => {
    if (status && m.status !== status) return false;
    if (currency && m.currency !== currency) return false;
    if (type && m.type !== type) return false;
    if (from || to) {
      const day = movementDay(m);
      if (from && !(day && day >= from)) return false;
      if (to && !(day && day <= to)) return false;
    }
    if (needle && !fieldText(m.concept).toLowerCase().includes(needle) && !leadName(m.leadId).toLowerCase().includes(needle)) return false;
    return true;
  });
}

export interface FinanceTotals {
  /** Cents of the listed paid customer movements in dollars and in soles. */
  collectedUsd: number;
  collectedPen: number;
  /** Listed movements still "Pendiente". */
  pending: number;
}

export function financeTotals(listed: readonly PagoRecord[]): FinanceTotals {
  const totals = { collectedUsd: 0, collectedPen: 0, pending: 0 };
  for (const m of listed) {
    if (m.status === "Pendiente") totals.pending += 1;
    if (m.status !== "Pagado" || !isCustomerMovement(m)) continue;
    const cents = unitsToCents(Number(m.amount));
    if (m.currency === "USD") totals.collectedUsd += cents;
    else if (m.currency === "PEN") totals.collectedPen += cents;
  }
  return totals;
}

/** "Cobrado USD: … · Cobrado PEN: … · {n} pendientes". */
export function financeHeaderLine(totals: FinanceTotals): string {
  return `Cobrado USD: ${formatMoney(totals.collectedUsd / 100, "USD")} · Cobrado PEN: ${formatMoney(totals.collectedPen / 100, "PEN")} ·${totals.pending} pendientes`;
}

export interface BookingBalance {
  lead: LeadRecord;
  /** Cents of the lead's currency. */
  value: number;
  paid: number;
  balance: number;
}

export interface BookingBalances {
  /** Whether the role sees any booked lead (the card is shown only then). */
  shown: boolean;
  /** Sum of the positive balances by currency, in cents. */
  debtPen: number;
  debtUsd: number;
  /** The first leads with something to collect, in lead-list order. */
  owing: BookingBalance[];
}

export const BALANCE_ROWS = 20;

/** What each booked lead of the list still owes; the movements are read once. */
export function bookingBalances(leads: readonly LeadRecord[], movements: readonly PagoRecord[], rows: number = BALANCE_ROWS): BookingBalances {
  const booked = leads.filter((l) => isBooked(l));
  const paid = new Map<string, number>();
  if (booked.length > 0) {
    const byId = new Map(booked.map((l) => [l.id, l]));
    for (const m of movements) {
      const lead = m.leadId ? byId.get(m.leadId) : undefined;
      if (!lead || !isCollected(lead, m)) continue;
      paid.set(lead.id, (paid.get(lead.id) ?? 0) + (centsInLeadCurrency(lead, m) ?? 0));
    }
  }
  const result: BookingBalances = { shown: booked.length > 0, debtPen: 0, debtUsd: 0, owing: [] };
  for (const lead of booked) {
    const value = saleCents(lead);
    const p = paid.get(lead.id) ?? 0;
    const balance = value - p;
    if (balance <= 0) continue;
    if (lead.currency === "USD") result.debtUsd += balance;
    else result.debtPen += balance;
    if (result.owing.length < rows) result.owing.push({ lead, value, paid: p, balance });
  }
  return result;
}

/** The ids of the payments that a commission that is not voided refers to. */
export function liveCommissionPayments(movements: readonly PagoRecord[]): Set<string> {
  const ids = new Set<string>();
  for (const m of movements) if (m.status !== "Anulado" && m.commission?.paymentId) ids.add(m.commission.paymentId);
  return ids;
}

export interface MovementRowActions {
  /** "Expediente" for a movement of the trip file (lead and reference), else "Editar". */
  label: "Expediente" | "Editar";
  /** The trip-file tab the button opens, or null when it opens the movement form. */
  tripTab: "Cobros y facturas" | "Rentabilidad" | null;
  /** "Eliminar" is offered. */
  deletable: boolean;
}

/** What a row offers: movements the trip file made, or that a live commission is computed on, are changed there. */
export function movementRowActions(movement: PagoRecord, livePayments: ReadonlySet<string>): MovementRowActions {
  const inTrip = Boolean(movement.leadId && movement.receipt);
  const commissioned = livePayments.has(movement.id);
  const opensTrip = Boolean(movement.leadId) && (inTrip || commissioned);
  return {
    label: inTrip ? "Expediente" : "Editar",
    tripTab: opensTrip ? (isCustomerMovement(movement) ? "Cobros y facturas" : "Rentabilidad") : null,
    deletable: !inTrip && !commissioned,
  };
}

export const DELETE_MOVEMENT_QUESTION = "¿Eliminar este movimiento?";
export const DELETE_MESSAGES = {
  missing: "El movimiento ya no existe.",
  inTrip: "Este movimiento se gestiona en el expediente del viaje.",
  commissioned: "Este cobro tiene una comisión registrada. Anúlala antes de eliminarlo.",
} as const;

/**
 * The snapshot without the movement. Movements of a trip file, and payments a commission that
 * is not voided is computed on, stay: they are changed in the trip file.
 */
export function deleteMovement(snapshot: AgencySnapshot, id: string): { snapshot: AgencySnapshot } | { error: string } {
  const movement = snapshot.pagos.find((m) => m.id === id);
  if (!movement) return { error: DELETE_MESSAGES.missing };
  const actions = movementRowActions(movement, liveCommissionPayments(snapshot.pagos));
  if (!actions.deletable) return { error: movement.leadId && movement.receipt ? DELETE_MESSAGES.inTrip : DELETE_MESSAGES.commissioned };
  return { snapshot: { ...snapshot, pagos: snapshot.pagos.filter((m) => m.id !== id) } };
}

export const SUGGESTION_ADDED = "Sugerencia agregada para uso futuro";

/** The list with the trimmed concept appended; null when it is empty or already there. */
export function addConceptSuggestion(list: readonly string[], concept: string): string[] | null {
  const text = fieldText(concept).trim();
  if (!text || list.includes(text)) return null;
  return [...list, text];
}

/** The internal notice left when a movement is recorded as paid. */
export function paidNotification(movement: Pick<PagoRecord, "id" | "concept" | "amount" | "currency">): NotificationRecord {
  return {
    id: newId(),
    type: "pago_pagado",
    message: `Pago "${fieldText(movement.concept)}" marcado como Pagado por ${formatMoney(movement.amount, movement.currency)}. Emitir recibo.`,
    read: false,
    createdAt: nowIso(),
    relatedId: movement.id,
  };
}
