// The trip action "bill": the billing draft of a booked trip. The draft only prepares the
// proforma and records the reference of a document issued in the agency's authorised tax system;
// once a reference is registered the draft is locked (the role's gate refuses the action).
import type { AgencySnapshot } from "../core";
import { fieldText } from "../core";
import type { CommandResult } from "../core/app";
import type { BillingDraft } from "./types";
import { replaceLead, withTripNote } from "./tripNotes";
import type { TripActor } from "./tripActionTypes";

export interface BillAction {
  kind: "bill";
  bill: BillingDraft;
}

export const BILL_MESSAGES = {
  recipient: "Revisa los datos del destinatario.",
  ruc: "Ingresa los 11 dígitos del RUC.",
  reference: "Indica la serie y el número, por ejemplo F001-123.",
  taken: "Este comprobante ya está registrado.",
} as const;

export const BILL_LIMITS = { customer: 150, address: 180, ruc: 11, reference: 19 } as const;

const seriesNumber = /^[A-Z0-9]{1,6}-\d{1,12}$/;

/** The draft's state for the "Facturación" card. */
export function billState(bill: BillingDraft | undefined): string {
  if (bill?.reference) return "Referencia externa registrada";
  return bill ? "Borrador guardado" : "Por preparar";
}

/** The draft a trip file starts from: the stored one, else a "Factura" for the lead's name. */
export function startingBill(bill: BillingDraft | undefined, leadName: string): BillingDraft {
  return bill ? { ...bill } : { type: "Factura", customer: leadName, ruc: "", address: "", reference: "" };
}

/** The first refusal of the draft, or "" when it may be saved. */
export function validateBill(draft: BillingDraft): string {
  const customer = fieldText(draft.customer).trim();
  if (!customer || customer.length > BILL_LIMITS.customer || fieldText(draft.address).length > BILL_LIMITS.address) return BILL_MESSAGES.recipient;
  if (draft.type !== "Factura" && draft.type !== "Boleta") return BILL_MESSAGES.recipient;
  if (draft.type === "Factura" && !/^\d{11}$/.test(fieldText(draft.ruc))) return BILL_MESSAGES.ruc;
  const reference = fieldText(draft.reference);
  if (reference !== "" && !seriesNumber.test(reference)) return BILL_MESSAGES.reference;
  return "";
}

export function applyBill(snapshot: AgencySnapshot, action: BillAction, { lead, userName }: TripActor): CommandResult {
  const draft = action.bill;
  const message = draft && typeof draft === "object" ? validateBill(draft) : BILL_MESSAGES.recipient;
  if (message) return { error: message };
  const reference = fieldText(draft.reference);
  if (reference && snapshot.leads.some((l) => l.trip?.bill?.reference === reference)) return { error: BILL_MESSAGES.taken };
  const bill: BillingDraft = {
    type: draft.type,
    customer: fieldText(draft.customer).trim(),
    ruc: draft.type === "Factura" ? fieldText(draft.ruc) : "",
    address: fieldText(draft.address).trim(),
    reference,
  };
  const trip = { quotes: [], notices: [], ...lead.trip, bill };
  const note = reference ? "Referencia externa registrada" : `Borrador de ${bill.type.toLowerCase()}`;
  return { snapshot: replaceLead(snapshot, withTripNote({ ...lead, trip }, note, userName)) };
}
