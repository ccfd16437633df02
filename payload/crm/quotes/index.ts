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
