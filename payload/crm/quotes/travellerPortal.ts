// What the "Portal" tab shows of a trip: the traveller's view filled from the lead, its latest
// version (the default draft when it has none), the departure and the customer's payments.
import type { AgencySnapshot, DateText, LeadRecord } from "../core";
import { fieldText, fileReference, latestQuote, unitsToCents } from "../core";
import { AGENCY_NAME } from "./documentTexts";
import { paidCents } from "./payments";
import { canQuote } from "./quoteAction";
import { defaultQuoteDraft } from "./quoteDraft";
import { quoteEndDate } from "./quoteValues";
import { tripFileExtras } from "./tripFileExtras";
import type { TravellerViewProps } from "./TravellerView";

export function travellerPortal(snapshot: AgencySnapshot, lead: LeadRecord, role: string, today: DateText): TravellerViewProps {
  const latest = latestQuote(lead);
  const shown = latest ?? defaultQuoteDraft(lead, snapshot.tours, canQuote(role, lead), today);
  const extras = tripFileExtras(snapshot, lead, role, today);
  return {
    agency: AGENCY_NAME,
    firstName: fieldText(lead.name).trim().split(/\s+/)[0] ?? "",
    reference: fileReference(lead),
    title: shown.title,
    start: shown.start,
    end: extras.lastDay || quoteEndDate(shown),
    travellers: lead.numPassengers,
    saleCents: unitsToCents(Number(lead.value)),
    collectedCents: paidCents(lead, snapshot.pagos),
    currency: lead.currency,
    services: extras.services,
    plan: latest ?? null,
    versionNumber: lead.trip?.quotes?.length ?? 0,
  };
}
