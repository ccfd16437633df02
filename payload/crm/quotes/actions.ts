// What the quotes area registers with the application: the trip-action dispatcher.
import type { CrmArea } from "../core/app";
import { applyTripAction } from "./tripActions";

export const quotesArea: CrmArea = {
  name: "cotizaciones",
  applyTripAction,
};
