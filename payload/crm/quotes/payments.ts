// Money movements as a trip sees them: what its customer has paid, in the trip's currency, what
// is left to collect, and the pieces every money action of the trip file writes (the stored
// amounts, the movement itself, the lead's note).
import {
  SOLES_PER_DOLLAR,
  convertedAmounts,
  fieldText,
  isRealDate,
  newId,
  nowIso,
  unitsToCents,
  type AgencySnapshot,
  type Currency,
  type LeadRecord,
  type PagoMethod,
  type PagoRecord,
  type PagoStatus,
  type PagoType,
} from "../core/index";

/** Customer movement types, in selector order. */
export const CUSTOMER_TYPES: readonly PagoType[] = ["Pago Cliente - Adelanto", "Pago Cliente - Saldo"];
/** Cost types, in selector order. */
export const COST_TYPES: readonly PagoType[] = ["Pago a Proveedor", "Pago a Guía/Equipo", "Gasto operativo"];
/** Every movement type, in selector order. */
export const MOVEMENT_TYPES: readonly PagoType[] = [...CUSTOMER_TYPES, ...COST_TYPES];
/** Payment methods, in selector order; the first is the preset. */
export const PAGO_METHODS: readonly PagoMethod[] = ["Transferencia", "Yape/Plin", "Efectivo", "Tarjeta", "Depósito", "Otro"];
export const PAGO_STATUSES: readonly PagoStatus[] = ["Pendiente", "Pagado", "Parcial", "Anulado"];

/** The note that marks an automatic advance kept from older stored data. */
export const AUTOMATIC_ADVANCE_NOTE = "Creado automáticamente al confirmar reserva";

export function isPagoMethod(value: unknown): value is PagoMethod {
  return typeof value === "string" && (PAGO_METHODS as readonly string[]).includes(value);
}

/** Money the customer pays (the type begins with "Pago Cliente"); every other type is a cost. */
export function isCustomerMovement(movement: Pick<PagoRecord, "type">): boolean {
  return String(movement.type ?? "").startsWith("Pago Cliente");
}

/** A date text that every due date and form date must be: a real day from 1900 to 2200. */
export function isDueDate(date: unknown): boolean {
  return isRealDate(date) && date >= "1900-01-01" && date <= "2200-12-31";
}

/**
 * The five amount fields a movement stores: the amount in its currency, the rate, and the
 * amount in dollars and in soles, two decimals each (halves up). The rate is the movement's own
 * when it has one (an edited imported movement), else 3.75.
 */
export function movementAmounts(amount: number, currency: Currency, rate: number = SOLES_PER_DOLLAR) {
  return { amount, currency, exchange_rate: rate, ...convertedAmounts(amount, currency, rate) };
}

/** A movement's amount in cents of the lead's currency; undefined when it cannot be converted. */
export function centsInLeadCurrency(lead: Pick<LeadRecord, "currency">, movement: PagoRecord): number | undefined {
  const units = movement.currency === lead.currency ? movement.amount : lead.currency === "USD" ? movement.amount_usd : movement.amount_pen;
  const amount = units === undefined || units === null ? NaN : Number(units);
  return Number.isFinite(amount) ? unitsToCents(amount) : undefined;
}

/** Whether a movement is money the lead's customer has paid. */
export function isCollected(lead: Pick<LeadRecord, "id">, movement: PagoRecord): boolean {
  return movement.leadId === lead.id && movement.status === "Pagado" && isCustomerMovement(movement);
}

/** Sum of the lead's paid customer movements ("Pago Cliente…", status "Pagado"). */
export function paidCents(lead: Pick<LeadRecord, "id" | "currency">, movements: readonly PagoRecord[]): number {
  let total = 0;
  for (const m of movements) {
    if (!isCollected(lead, m)) continue;
    total += centsInLeadCurrency(lead, m) ?? 0;
  }
  return total;
}

/** The lead's sale in cents: its value × 100 rounded (0 when it is not a number). */
export function saleCents(lead: Pick<LeadRecord, "value">): number {
  const value = Number(lead.value);
  return Number.isFinite(value) ? unitsToCents(value) : 0;
}

/** What is left to collect: the sale minus what was paid (negative when overpaid). */
export function balanceCents(lead: Pick<LeadRecord, "id" | "currency" | "value">, movements: readonly PagoRecord[]): number {
  return saleCents(lead) - paidCents(lead, movements);
}

/** References are compared trimmed and in upper case. */
export function sameReference(a: unknown, b: unknown): boolean {
  const x = fieldText(a).trim();
  return x !== "" && x.toUpperCase() === fieldText(b).trim().toUpperCase();
}

/** Whether a movement of the lead that is not "Anulado" already carries this reference. */
export function referenceTaken(movements: readonly PagoRecord[], leadId: string, reference: string): boolean {
  return movements.some((m) => m.leadId === leadId && m.status !== "Anulado" && sameReference(reference, m.receipt));
}

/** A new movement of the lead, dated today, with its amount from cents of the lead's currency. */
export function tripMovement(
  lead: Pick<LeadRecord, "id" | "salidaId" | "currency">,
  cents: number,
  fields: Pick<PagoRecord, "type" | "concept" | "method" | "status" | "receipt"> & Partial<PagoRecord>,
  today: string,
): PagoRecord {
  const movement: PagoRecord = {
    id: newId(),
    leadId: lead.id,
    date: today,
    createdAt: nowIso(),
    ...fields,
    ...movementAmounts(cents / 100, lead.currency),
  };
  if (lead.salidaId) movement.salidaId = lead.salidaId;
  return movement;
}
