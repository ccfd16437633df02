// The agency snapshot as a whole: the empty document, the normalisation
// applied to every document that enters the application, and the structural
// check of a complete document (backup import).
import { normaliseStage } from "../sales/stages";
import * as shapes from "./recordShapes";
import { isObject, readRecord, storedNumber, type Loose, type RecordShape } from "./storedValues";
import type { AgencySnapshot, EmptySnapshot } from "./types";

/** The record type of a collection of the snapshot. */
type Entry<K extends keyof AgencySnapshot> = NonNullable<AgencySnapshot[K]> extends readonly (infer T)[] ? T : never;

/** A brand-new agency: exactly the five empty collections. */
export function emptySnapshot(): EmptySnapshot {
  return { leads: [], passengers: [], salidas: [], pagos: [], tours: [] };
}

/**
 * A program's `active` flag as stored by older forms and imports: false for
 * false, "No" and "no"; true for true, "Sí", "si", "true" and a missing
 * field; otherwise whether the value is truthy.
 */
export function normaliseActive(value: unknown): boolean {
  if (value === false || value === "No" || value === "no") return false;
  if (value === true || value === "Sí" || value === "si" || value === "true" || value === undefined) return true;
  return Boolean(value);
}

/** The records of a stored collection: entries that are not objects are dropped, the rest read by their shape. */
function records<T>(value: unknown, shape: RecordShape, finish?: (record: Loose) => Loose): T[] {
  if (!Array.isArray(value)) return [];
  const list: T[] = [];
  for (const entry of value) {
    if (!isObject(entry)) continue;
    const record = readRecord(entry, shape);
    list.push((finish ? finish(record) : record) as T);
  }
  return list;
}

/** Goals and campaign spend: an object of amounts; entries that are no usable number are dropped. */
function amounts(value: unknown): Record<string, number> {
  if (!isObject(value)) return {};
  return Object.fromEntries(
    Object.keys(value).flatMap((key) => {
      const amount = storedNumber(value[key]);
      return amount === undefined ? [] : [[key, amount]];
    }),
  );
}

function finishLead(lead: Loose): Loose {
  const stage = normaliseStage(lead.stage);
  const language = typeof lead.preferredLanguage === "string" && lead.preferredLanguage !== "" ? lead.preferredLanguage : "Español";
  return stage === lead.stage && language === lead.preferredLanguage ? lead : { ...lead, stage, preferredLanguage: language };
}

function finishTour(tour: Loose): Loose {
  const active = normaliseActive(tour.active);
  return active === tour.active ? tour : { ...tour, active };
}

/**
 * The complete snapshot of any stored, imported or built document: exactly
 * the keys of AgencySnapshot (no `demoRotation`, no unknown top-level key),
 * with defaults for what is missing. Entries of a collection that are not
 * objects are dropped; every field a screen reads is repaired to its kind
 * (texts as text, numbers finite, lists as lists) and every other value is
 * kept as its JSON holds it, so the result survives its own JSON unchanged.
 * Records keep fields not listed in their type.
 */
export function normaliseSnapshot(document: unknown): AgencySnapshot {
  const doc: Loose = isObject(document) ? document : {};
  const commission = doc.commissionPct;
  return {
    leads: records<Entry<"leads">>(doc.leads, shapes.lead, finishLead),
    conversations: records<Entry<"conversations">>(doc.conversations, shapes.conversation),
    targets: amounts(doc.targets),
    allotments: records<Entry<"allotments">>(doc.allotments, shapes.allotment),
    servicios: records<Entry<"servicios">>(doc.servicios, shapes.servicio),
    passengers: records<Entry<"passengers">>(doc.passengers, shapes.passenger),
    salidas: records<Entry<"salidas">>(doc.salidas, shapes.salida),
    pagos: records<Entry<"pagos">>(doc.pagos, shapes.pago),
    tours: records<Entry<"tours">>(doc.tours, shapes.tour, finishTour),
    notifications: records<Entry<"notifications">>(doc.notifications, shapes.notification),
    custom_fields: records<Entry<"custom_fields">>(doc.custom_fields, shapes.customField),
    teamUsers: records<Entry<"teamUsers">>(doc.teamUsers, {}),
    commissionPct: typeof commission === "number" && Number.isFinite(commission) ? commission + 0 : 5,
    campaignSpend: amounts(doc.campaignSpend),
  };
}

const requiredCollections = ["leads", "pagos", "salidas", "passengers", "tours"] as const;
const optionalCollections = ["servicios", "allotments", "conversations"] as const;

function hasUniqueIds(records: unknown[]): boolean {
  const seen = new Set<string>();
  for (const record of records) {
    if (!isObject(record) || typeof record.id !== "string" || record.id === "") return false;
    if (seen.has(record.id)) return false;
    seen.add(record.id);
  }
  return true;
}

function isPositiveInteger(value: unknown): value is number {
  return typeof value === "number" && Number.isSafeInteger(value) && value > 0;
}

function validTrip(trip: unknown): boolean {
  if (trip === undefined || trip === null) return true;
  if (!isObject(trip) || !Array.isArray(trip.quotes) || !Array.isArray(trip.notices)) return false;
  return trip.quotes.every(
    (quote) =>
      isObject(quote) &&
      Array.isArray(quote.items) &&
      quote.items.every((item) => isObject(item) && typeof item.title === "string" && typeof item.time === "string"),
  );
}

function validAllotment(block: Loose, leadIds: Set<string>): boolean {
  if (typeof block.provider !== "string" || typeof block.service !== "string") return false;
  if (!isPositiveInteger(block.capacity) || !Array.isArray(block.holds)) return false;
  let held = 0;
  for (const hold of block.holds) {
    if (!isObject(hold) || !isPositiveInteger(hold.units)) return false;
    if (typeof hold.id !== "string" || !leadIds.has(hold.id)) return false;
    held += hold.units;
  }
  return held <= block.capacity;
}

/**
 * Whether a document is a complete agency snapshot: the collections are
 * arrays of records with unique non-empty ids ("servicios", "allotments" and
 * "conversations" may be missing), conversations carry their texts, goals are
 * positive integers ("targets" may be missing), capacity holds point at
 * existing leads and fit the capacity, and leads and their trip files have
 * the shape every screen relies on.
 */
export function isValidSnapshot(document: unknown): boolean {
  if (!isObject(document)) return false;
  for (const key of requiredCollections) {
    const records = document[key];
    if (!Array.isArray(records) || !hasUniqueIds(records)) return false;
  }
  for (const key of optionalCollections) {
    const records = document[key];
    if (records === undefined) continue;
    if (!Array.isArray(records) || !hasUniqueIds(records)) return false;
  }

  const conversations = (document.conversations ?? []) as Loose[];
  if (!conversations.every((c) => typeof c.message === "string" && typeof c.at === "string" && typeof c.phone === "string")) {
    return false;
  }

  if (document.targets !== undefined) {
    if (!isObject(document.targets) || !Object.values(document.targets).every(isPositiveInteger)) return false;
  }

  const leads = document.leads as Loose[];
  const leadIds = new Set(leads.map((lead) => lead.id as string));
  const allotments = (document.allotments ?? []) as Loose[];
  if (!allotments.every((block) => validAllotment(block, leadIds))) return false;

  return leads.every((lead) => typeof lead.name === "string" && validTrip(lead.trip));
}
