// The movement form of the finance section: its draft, the booking choice, and `saveMovement`,
// which either records a customer collection on a booking through the trip action "pay" (one
// set of rules for every collection) or stores the movement as the form has it.
import type { AgencySnapshot, Currency, CustomData, LeadRecord, PagoRecord, PagoType } from "../core";
import { exchangeRateOf, fieldText, isBooked, newId, nowIso, parseMoneyCents, todayLima } from "../core";
import { applyTripAction, isCustomerMovement, movementAmounts, paidCents, saleCents } from "../quotes";
import { paidNotification } from "./movements";

/** What the form edits: a movement without its converted amounts and creation instant. */
export interface MovementDraft extends Omit<PagoRecord, "id" | "amount_usd" | "amount_pen" | "exchange_rate" | "createdAt" | "salidaId" | "leadId" | "notes" | "custom_data"> {
  /** Absent for a new movement. */
  id?: string;
  exchange_rate?: number;
  salidaId: string;
  leadId: string;
  notes: string;
  custom_data: CustomData;
}

export const MOVEMENT_MESSAGES = {
  amount: "Revisa el concepto y el importe.",
  reference: "Añade una referencia única para el cobro.",
  booking: "Revisa la moneda y la reserva.",
  payFailed: "Revisa la reserva.",
  balance: "Verifica reserva, moneda y saldo.",
} as const;

export const COLLECTION_REFERENCE_MAX = 80;

export function newMovementDraft(today: string = todayLima()): MovementDraft {
  return {
    date: today,
    type: "Pago Cliente - Adelanto",
    concept: "",
    amount: 0,
    currency: "USD",
    method: "Transferencia",
    status: "Pendiente",
    salidaId: "",
    leadId: "",
    notes: "",
    custom_data: {},
  };
}

/** A stored movement as the form starts from it. */
export function movementDraft(movement: PagoRecord): MovementDraft {
  const { amount_usd: _usd, amount_pen: _pen, createdAt: _created, ...rest } = movement;
  return {
    ...rest,
    salidaId: movement.salidaId ?? "",
    leadId: movement.leadId ?? "",
    notes: movement.notes ?? "",
    custom_data: movement.custom_data && typeof movement.custom_data === "object" ? movement.custom_data : {},
  };
}

/** The draft on a booking (its departure and currency), or on none (the currency is kept). */
export function chooseBooking(draft: MovementDraft, lead: Pick<LeadRecord, "id" | "salidaId" | "currency"> | undefined): MovementDraft {
  if (!lead) return { ...draft, leadId: "", salidaId: "" };
  return { ...draft, leadId: lead.id, salidaId: lead.salidaId ?? "", currency: lead.currency };
}

/** The bookings the form offers: the booked leads of the role's list. */
export function bookingChoices(leads: readonly LeadRecord[]): { value: string; label: string }[] {
  return leads.filter((l) => isBooked(l)).map((l) => ({ value: l.id, label: `${l.name} · ${l.currency}` }));
}

/**
 * Whether saving records a customer collection on a booking: paid, on a booking, of a customer
 * type, and new or stored as pending. The form then asks for the collection's reference.
 */
export function isCollection(draft: MovementDraft, stored: PagoRecord | undefined): boolean {
  return draft.status === "Pagado" && Boolean(draft.leadId) && isCustomerMovement(draft) && (!stored || stored.status === "Pendiente");
}

/** Cents of the form's amount, or −1 when it is no amount the CRM accepts. */
export function draftCents(amount: unknown): number {
  const n = typeof amount === "number" ? amount : Number(amount);
  if (!Number.isFinite(n)) return -1;
  return parseMoneyCents(String(n));
}

export interface MovementContext {
  role: string;
  userName: string;
  today?: string;
}

/** What saving does: a full save of the collection's snapshot, or an update with the movement. */
export type MovementSave =
  | { error: string }
  | { collection: AgencySnapshot }
  | { update: (snapshot: AgencySnapshot) => AgencySnapshot; movement: PagoRecord };

export function saveMovement(snapshot: AgencySnapshot, draft: MovementDraft, reference: string, context: MovementContext): MovementSave {
  const cents = draftCents(draft.amount);
  if (!fieldText(draft.concept).trim() || cents <= 0) return { error: MOVEMENT_MESSAGES.amount };
  const stored = draft.id ? snapshot.pagos.find((m) => m.id === draft.id) : undefined;

  if (isCollection(draft, stored)) {
    const ref = fieldText(reference).trim();
    if (!ref) return { error: MOVEMENT_MESSAGES.reference };
    const base = stored ? { ...snapshot, pagos: snapshot.pagos.filter((m) => m.id !== stored.id) } : snapshot;
    const lead = base.leads.find((l) => l.id === draft.leadId);
    if (!lead || lead.currency !== draft.currency) return { error: MOVEMENT_MESSAGES.booking };
    const paid = applyTripAction(base, lead.id, context.role, context.userName, { kind: "pay", cents, reference: ref, method: draft.method });
    if ("error" in paid) return { error: paid.error || MOVEMENT_MESSAGES.payFailed };
    return { collection: paid.snapshot };
  }

  if (draft.status === "Pagado" && draft.leadId && isCustomerMovement(draft)) {
    const lead = snapshot.leads.find((l) => l.id === draft.leadId);
    const others = snapshot.pagos.filter((m) => m.id !== draft.id);
    if (!lead || !isBooked(lead) || lead.currency !== draft.currency || cents + paidCents(lead, others) > saleCents(lead)) {
      return { error: MOVEMENT_MESSAGES.balance };
    }
  }

  const { id, exchange_rate: _rate, ...fields } = draft;
  const amount = cents / 100;
  const movement: PagoRecord = {
    ...fields,
    id: id ?? newId(),
    ...movementAmounts(amount, draft.currency as Currency, exchangeRateOf(draft)),
    type: draft.type as PagoType,
    date: draft.date || context.today || todayLima(),
    createdAt: nowIso(),
  };
  if (!movement.salidaId) delete movement.salidaId;
  if (!movement.leadId) delete movement.leadId;
  const notice = movement.status === "Pagado" ? paidNotification(movement) : undefined;
  const update = (current: AgencySnapshot): AgencySnapshot => {
    const exists = current.pagos.some((m) => m.id === movement.id);
    const pagos = exists ? current.pagos.map((m) => (m.id === movement.id ? movement : m)) : [...current.pagos, movement];
    return { ...current, pagos, notifications: notice ? [...(current.notifications ?? []), notice] : current.notifications };
  };
  return { update, movement };
}

