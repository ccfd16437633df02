// Every change of a trip file is a `TripAction` applied here: the lead is looked up, then the
// rule of the action's kind checks the acting role and the lead and returns the new snapshot
// or one message. Each kind is a small rule in its own module, listed in `tripActionRules`.
import type { AgencySnapshot, LeadRecord } from "../core";
import { applyByKind, type CommandResult } from "../core/app";
import type { TripAction, TripActionRules, TripActor } from "./tripActionTypes";
import { applyDelivery, applyNotice } from "./noticeActions";
import { applyQuoteAction, type QuoteAction } from "./quoteAction";
import { applyPay, type PayAction } from "./payAction";
import { applyBill, type BillAction } from "./billAction";
import { applyExpense, applySettle, applyVoidCost, type ExpenseAction, type SettleAction, type VoidCostAction } from "./costActions";
import { applyCommission, type CommissionAction } from "./commissionAction";
import { applyConsent, applySimulate, applyStop } from "./whatsappActions";
import { applyBooking } from "./booking";
import { applyAllocate, applyStock, type AllocateFields, type StockFields } from "./allotments";
import { isBooked } from "../core";
import { LEAD_NOT_FOUND, TRIP_ACTION_UNAVAILABLE, TRIP_TOOL_UNAVAILABLE } from "./tripMessages";
import { handlesTripMoney, runsTripOperations, sellsTrips } from "./tripRoles";

export { LEAD_NOT_FOUND };

export type { TripAction, TripActionRules, TripActor };


type Gate = (role: string, lead: LeadRecord) => boolean;

const sellers = sellsTrips;
const finance = handlesTripMoney;
const operations = runsTripOperations;
const lost = (lead: LeadRecord) => lead.stage === "perdido";

/** The tools of a trip file (consent, allotments, commissions, portal): refused with their own text. */
const TOOL_GATES: Readonly<Record<string, Gate>> = {
  waConsent: (role, lead) => sellers(role) && !lost(lead) && lead.stage !== "tour_finalizado",
  waStop: (role) => sellers(role),
  waSimulate: (role, lead) => sellers(role) && !!lead.whatsapp,
  stock: (role) => operations(role),
  allocate: (role, lead) => operations(role) && isBooked(lead),
  commission: (role, lead) => finance(role) && isBooked(lead),
  portalOpen: () => false,
  portalClose: () => false,
};

/** The trip's own steps (quote, booking, money, notices). */
const STEP_GATES: Readonly<Record<string, Gate>> = {
  quote: (role, lead) => sellers(role) && !isBooked(lead) && !lost(lead),
  book: (role, lead) => sellers(role) && (lead.trip?.quotes?.length ?? 0) > 0 && !isBooked(lead) && !lost(lead),
  expense: (role, lead) => finance(role) && isBooked(lead),
  settle: (role, lead) => finance(role) && isBooked(lead),
  // Finance reaches the rule, which answers that only administrators void (with a reason).
  voidCost: (role, lead) => finance(role) && isBooked(lead),
  pay: (role, lead) => finance(role) && isBooked(lead),
  bill: (role, lead) => finance(role) && isBooked(lead) && !lead.trip?.bill?.reference,
  notice: (role, lead) => sellers(role) || (finance(role) && isBooked(lead)),
  done: (role, lead) => sellers(role) || (finance(role) && isBooked(lead)),
};

const own = (table: Readonly<Record<string, Gate>>, kind: string) => (Object.prototype.hasOwnProperty.call(table, kind) ? table[kind] : undefined);

/** Whether the role may send this kind of action on this lead; the refusal's text when not. */
export function tripActionRefusal(kind: string, role: string, lead: LeadRecord): string | null {
  const tool = own(TOOL_GATES, kind);
  if (tool) return tool(role, lead) ? null : TRIP_TOOL_UNAVAILABLE;
  const step = own(STEP_GATES, kind);
  if (step) return step(role, lead) ? null : TRIP_ACTION_UNAVAILABLE;
  return null;
}

/** The dispatcher over a table of kinds: the lead is found and the role's gate passed first. */
export function tripActionDispatcher(rules: TripActionRules) {
  return (snapshot: AgencySnapshot, leadId: string, role: string, userName: string, action: TripAction): CommandResult => {
    const lead = snapshot.leads.find((l) => l.id === leadId);
    if (!lead) return { error: LEAD_NOT_FOUND };
    const refusal = tripActionRefusal(typeof action?.kind === "string" ? action.kind : "", role, lead);
    if (refusal) return { error: refusal };
    return applyByKind(rules, snapshot, action, { lead, role, userName });
  };
}

export const tripActionRules: TripActionRules = {
  quote: (snapshot, action, { lead, role, userName }) => applyQuoteAction(snapshot, lead.id, role, userName, action as unknown as QuoteAction),
  pay: (snapshot, action, actor) => applyPay(snapshot, action as unknown as PayAction, actor),
  bill: (snapshot, action, actor) => applyBill(snapshot, action as unknown as BillAction, actor),
  expense: (snapshot, action, actor) => applyExpense(snapshot, action as unknown as ExpenseAction, actor),
  settle: (snapshot, action, actor) => applySettle(snapshot, action as unknown as SettleAction, actor),
  voidCost: (snapshot, action, actor) => applyVoidCost(snapshot, action as unknown as VoidCostAction, actor),
  commission: (snapshot, action, actor) => applyCommission(snapshot, action as unknown as CommissionAction, actor),
  notice: applyNotice,
  done: applyDelivery,
  waConsent: applyConsent,
  waStop: applyStop,
  waSimulate: applySimulate,
  book: (snapshot, _action, { lead, userName }) => applyBooking(snapshot, lead, userName),
  stock: (snapshot, action) => applyStock(snapshot, action.stock as Partial<StockFields> | undefined),
  allocate: (snapshot, action, { lead, userName }) => applyAllocate(snapshot, lead, action as Partial<AllocateFields>, userName),
};

export const applyTripAction = tripActionDispatcher(tripActionRules);
