// Demo edition: a web enquiry as a campaign would bring it, so the inbox and
// the campaign counts can be tried without a public web page.
import type { AcquisitionRecord, AgencySnapshot, LeadRecord, TourRecord } from "../core";
import { addDays, DEMO_ACCOUNT_ID, fieldText, newId, nowIso, todayLima } from "../core";
import { programPrice } from "./catalog";
import { campaignChannel } from "./campaign";
import type { CommandResult } from "../core/app";

export const SIMULATION_REFUSED = "Revisa el programa y la campaña.";

/** The family named in every simulated enquiry. */
export const SAMPLE_ENQUIRY_FAMILY = "Familia Ejemplo";

/**
 * Puts a new lead first in `leads` as if it had come from the program's public
 * page through the campaign: assigned to the program's web owner (else the demo
 * manager), tagged and attributed to the campaign, travelling in three weeks.
 * Refused for an inactive or unsaved program and for an empty campaign slug.
 */
export function simulateWebEnquiry(
  snapshot: AgencySnapshot,
  program: TourRecord,
  channelKey: string,
  slug: string,
): CommandResult {
  if (program.active !== true || !program.id || !slug) return { error: SIMULATION_REFUSED };
  const today = todayLima();
  const origin = campaignChannel(channelKey)?.origin ?? "Web";
  const acquisition: AcquisitionRecord = { source: channelKey, tag: slug, offer: program.id, channel: origin };
  if (typeof program.version === "number") acquisition.version = program.version;
  const lead: LeadRecord = {
    id: newId(),
    name: `${SAMPLE_ENQUIRY_FAMILY} · Prueba`,
    origin,
    stage: "nuevo",
    numPassengers: 2,
    value: 0,
    currency: programPrice(program, "PEN") > 0 ? "PEN" : "USD",
    preferredLanguage: "Español",
    assignedTo: fieldText(program.webOwner) || DEMO_ACCOUNT_ID,
    tourId: program.id,
    travelDate: addDays(today, 21),
    nextFollowUp: today,
    dietaryRestrictions: [],
    tags: ["camp:" + slug],
    interactions: [],
    createdAt: nowIso(),
    inboxDestination: fieldText(program.name),
    acquisition,
  };
  return { snapshot: { ...snapshot, leads: [lead, ...snapshot.leads] } };
}
