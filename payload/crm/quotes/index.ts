// The quotes area's public surface: the rules other areas and tests may call.
export type * from "./types";
export { centsInLeadCurrency, paidCents } from "./payments";
export {
  applyReservation,
  confirmFromLeadBoard,
  confirmReservation,
  confirmedFromBoard,
  provisionalDepartureCode,
  reviewBeforeConfirming,
} from "./reservation";
export type { BoardConfirmation, ReservationResult } from "./reservation";
export { LEAD_NOT_FOUND, applyTripAction, tripActionDispatcher, tripActionRules } from "./tripActions";
export type { TripAction, TripActionRules, TripActor } from "./tripActions";
export { quotesArea } from "./actions";
export { TRIP_ACTION_UNAVAILABLE } from "./tripMessages";

// Catalog: programs, their checks and saves, combination, campaigns, the demo's web enquiry.
export * from "./catalog";
export * from "./catalogViews";
export * from "./programValidation";
export * from "./programSave";
export * from "./programEditing";
export * from "./programCombine";
export * from "./campaign";
export * from "./webEnquiry";
export * from "./catalogNotices";

// Quote builder: versions, their checks and drafts, the request assistant, the quote action.
export * from "./quoteValues";
export * from "./quoteValidation";
export * from "./quoteDraft";
export * from "./quoteEditing";
export * from "./quoteStatus";
export * from "./requestAssistant";
export { applyQuoteAction, canQuote, QUOTE_SAVED, STALE_QUOTES } from "./quoteAction";
export type { QuoteAction } from "./quoteAction";

// Trip files: tabs, header figures, the list and its pending notices.
export * from "./tripFileView";
export * from "./tripFileExtras";
export type { TripTabProps } from "./tripTabProps";
export * from "./tripNotices";
export * from "./whatsapp";
export { NOTICE_KINDS, NOTICE_CHANNELS, NOTICE_TEXT_MAX, NO_BALANCE, NOTICE_INVALID, NOTICE_NOT_DELIVERABLE } from "./noticeActions";
export { CONSENT_REFUSED } from "./whatsappActions";
export { withTripNote, replaceLead } from "./tripNotes";
export * from "./officeEnquiry";

// Trip money: collections, billing, costs, commissions and profitability.
export {
  AUTOMATIC_ADVANCE_NOTE,
  COST_TYPES,
  CUSTOMER_TYPES,
  MOVEMENT_TYPES,
  PAGO_METHODS,
  PAGO_STATUSES,
  balanceCents,
  isCollected,
  isCustomerMovement,
  isDueDate,
  isPagoMethod,
  movementAmounts,
  referenceTaken,
  saleCents,
  sameReference,
} from "./payments";
export { PAY_REFUSED, REFERENCE_MAX, REFERENCE_TAKEN, applyPay } from "./payAction";
export type { PayAction } from "./payAction";
export { BILL_LIMITS, BILL_MESSAGES, applyBill, billState, startingBill, validateBill } from "./billAction";
export type { BillAction } from "./billAction";
export { COST_LIMITS, COST_MESSAGES, applyExpense, applySettle, applyVoidCost, validateExpense } from "./costActions";
export type { ExpenseAction, SettleAction, TripCostInput, VoidCostAction } from "./costActions";
export {
  COMMISSION_MESSAGES,
  RATE_MAX,
  SELLER_MAX,
  applyCommission,
  commissionCents,
  commissionReference,
  hasLiveCommission,
  ratePercentText,
  tripIncome,
} from "./commissionAction";
export type { CommissionAction, TripIncome } from "./commissionAction";
export { MARGIN_FILTERS, leadFinance, orderedCostLines, profitabilityGroups, tripCosts, tripFinance } from "./profitability";
export type { MarginFilter, ProfitabilityGroup, ProfitabilityRow, TripCost, TripCosts, TripFinance } from "./profitability";
// Reservation: booking a version, supplier allotments, the services section.
export { BOOK_REVIEW, applyBooking, servicesFromVersion } from "./booking";
export type { NoticeRefresh } from "./booking";
export type { DepartureFromPlan } from "./reservation";
export { ALLOTMENT_LIMITS, ALLOTMENT_MESSAGES, ALLOTMENT_UNITS, allotmentMatches, applyAllocate, applyStock, initialUnits, lastTripDay, withinTripDates } from "./allotments";
export type { AllocateFields, StockFields } from "./allotments";
export { tripActionRefusal } from "./tripActions";
export { TRIP_ACTION_DONE, TRIP_ACTION_FAILED, TRIP_TOOL_UNAVAILABLE, tripActionReport } from "./tripMessages";
export * from "./services";

// Documents: date labels, document kinds and names, notice texts and links.
export * from "./documentTexts";
export * from "./noticeTexts";
export * from "./openExternal";
export * from "./pdfFiles";
export { buildQuotePdf, drawQuotePdf, proformaSource, saveProformaPdf, saveQuotePdf } from "./quotePdf";
export type { DocumentLead } from "./quotePdf";
export * from "./sharePdf";
export { travellerPortal } from "./travellerPortal";
export type { TravellerViewProps } from "./TravellerView";
