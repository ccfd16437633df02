// The trip actions on supplier costs: "expense" records a cost to pay, "settle" registers its
// payment and "voidCost" voids it with a reason (administrators only; nothing is deleted).
// None of them writes an interaction note.
import type { AgencySnapshot, PagoRecord, PagoType } from "../core";
import { fieldText, todayLima } from "../core";
import type { CommandResult } from "../core/app";
import { COST_TYPES, isCustomerMovement, isDueDate, isPagoMethod, referenceTaken, tripMovement } from "./payments";
import { REFERENCE_MAX, REFERENCE_TAKEN } from "./payAction";
import type { TripActor } from "./tripActionTypes";

/** A cost as the trip file's form gives it. */
export interface TripCostInput {
  concept: string;
  type: string;
  reference: string;
  /** Cents of the lead's currency. */
  cents: number;
  dueDate: string;
  method: string;
}

export interface ExpenseAction {
  kind: "expense";
  cost: TripCostInput;
}

export interface SettleAction {
  kind: "settle";
  id: string;
  method: string;
}

export interface VoidCostAction {
  kind: "voidCost";
  id: string;
  reason: string;
}

export const COST_MESSAGES = {
  concept: "Indica el proveedor o concepto y una referencia única.",
  amount: "Revisa el importe del gasto.",
  kind: "Revisa el tipo y el medio de pago.",
  due: "Revisa el vencimiento.",
  state: "Revisa el estado del gasto.",
  settled: "El gasto ya se pagó o el medio es incorrecto.",
  voidRefused: "Solo Gerencia puede anular con motivo.",
} as const;

export const COST_LIMITS = { concept: 180, reason: 180, cents: 99_999_999_999 } as const;

/** The first refusal of a cost, or "" when it may be recorded. */
export function validateExpense(cost: TripCostInput): string {
  const concept = fieldText(cost.concept).trim();
  const reference = fieldText(cost.reference).trim();
  if (!concept || !reference || reference.length > REFERENCE_MAX || concept.length > COST_LIMITS.concept) return COST_MESSAGES.concept;
  if (!Number.isSafeInteger(cost.cents) || cost.cents <= 0 || cost.cents > COST_LIMITS.cents) return COST_MESSAGES.amount;
  if (!(COST_TYPES as readonly string[]).includes(cost.type) || !isPagoMethod(cost.method)) return COST_MESSAGES.kind;
  if (!isDueDate(cost.dueDate)) return COST_MESSAGES.due;
  return "";
}

export function applyExpense(snapshot: AgencySnapshot, action: ExpenseAction, { lead }: TripActor, today: string = todayLima()): CommandResult {
  const cost = action.cost;
  const message = cost && typeof cost === "object" ? validateExpense(cost) : COST_MESSAGES.concept;
  if (message) return { error: message };
  const reference = cost.reference.trim();
  if (referenceTaken(snapshot.pagos, lead.id, reference)) return { error: REFERENCE_TAKEN };
  const movement = tripMovement(
    lead,
    cost.cents,
    { type: cost.type as PagoType, concept: cost.concept.trim(), method: cost.method as PagoRecord["method"], status: "Pendiente", receipt: reference, dueDate: cost.dueDate },
    today,
  );
  return { snapshot: { ...snapshot, pagos: [...snapshot.pagos, movement] } };
}

/** The lead's cost of that id that may still be settled or voided; else the refusal. */
function openCost(snapshot: AgencySnapshot, leadId: string, id: unknown): PagoRecord | string {
  const cost = snapshot.pagos.find((m) => m.id === id);
  if (!cost || cost.leadId !== leadId || isCustomerMovement(cost) || cost.status === "Anulado" || cost.status === "Parcial") return COST_MESSAGES.state;
  return cost;
}

function withMovement(snapshot: AgencySnapshot, movement: PagoRecord): AgencySnapshot {
  return { ...snapshot, pagos: snapshot.pagos.map((m) => (m.id === movement.id ? movement : m)) };
}

export function applySettle(snapshot: AgencySnapshot, action: SettleAction, { lead }: TripActor, today: string = todayLima()): CommandResult {
  const cost = openCost(snapshot, lead.id, action.id);
  if (typeof cost === "string") return { error: cost };
  if (cost.status !== "Pendiente" || !isPagoMethod(action.method)) return { error: COST_MESSAGES.settled };
  return { snapshot: withMovement(snapshot, { ...cost, status: "Pagado", date: today, method: action.method }) };
}

export function applyVoidCost(snapshot: AgencySnapshot, action: VoidCostAction, { lead, role }: TripActor): CommandResult {
  const cost = openCost(snapshot, lead.id, action.id);
  if (typeof cost === "string") return { error: cost };
  const reason = fieldText(action.reason).trim();
  if (role !== "admin" || !reason || reason.length > COST_LIMITS.reason) return { error: COST_MESSAGES.voidRefused };
  return { snapshot: withMovement(snapshot, { ...cost, status: "Anulado", voidReason: reason }) };
}
