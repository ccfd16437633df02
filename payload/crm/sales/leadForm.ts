// The contact form's working copy, its two save checks and the lead a save produces.
import type { Currency, CustomData, LeadRecord, StageKey } from "../core";
import { PipelineStages, SERVICE_LANGUAGES, addDays, fieldText, isBooked, isBookedStage, latestQuote, newId, now as clockNow } from "../core";
import type { TeamMember } from "./team";

/** Origin chips of the form, in their order ("Origen — un toque"). */
export const formOrigins: readonly string[] = ["WhatsApp", "Oficina", "Meta Ads", "TikTok", "Web", "Referido", "Otro"];
export const formLanguages: readonly string[] = SERVICE_LANGUAGES;
export const formCurrencies: readonly Currency[] = ["USD", "PEN"];
/** "Hoy", "+7 días", "+15", "+30". */
export const travelDateShortcuts: readonly { label: string; days: number }[] = [
  { label: "Hoy", days: 0 },
  { label: "+7 días", days: 7 },
  { label: "+15", days: 15 },
  { label: "+30", days: 30 },
];
export const valueShortcuts: readonly number[] = [500, 800, 1200, 2000, 3500];

/** What the form edits. Numbers are kept as typed and read on save. */
export interface LeadDraft {
  name: string;
  phone: string;
  email: string;
  origin: string;
  stage: StageKey;
  preferredLanguage: string;
  tourId: string;
  travelDate: string;
  numPassengers: string;
  value: string;
  currency: Currency;
  nationality: string;
  assignedTo: string;
  pickupHotel: string;
  physicalRestrictions: string;
  /** Comma-separated, as typed in "Dieta (coma)". */
  dietaryRestrictions: string;
  notes: string;
  custom_data: CustomData;
}

export function newLeadDraft(userName: string): LeadDraft {
  return {
    name: "",
    phone: "",
    email: "",
    origin: "WhatsApp",
    stage: "nuevo",
    preferredLanguage: "Español",
    tourId: "",
    travelDate: "",
    numPassengers: "2",
    value: "0",
    currency: "USD",
    nationality: "",
    assignedTo: userName,
    pickupHotel: "",
    physicalRestrictions: "",
    dietaryRestrictions: "",
    notes: "",
    custom_data: {},
  };
}

export function draftFromLead(lead: LeadRecord): LeadDraft {
  return {
    name: fieldText(lead.name),
    phone: fieldText(lead.phone),
    email: fieldText(lead.email),
    origin: fieldText(lead.origin),
    stage: lead.stage,
    preferredLanguage: fieldText(lead.preferredLanguage) || "Español",
    tourId: fieldText(lead.tourId),
    travelDate: fieldText(lead.travelDate),
    numPassengers: fieldText(lead.numPassengers),
    value: fieldText(lead.value),
    currency: lead.currency === "PEN" ? "PEN" : "USD",
    nationality: fieldText(lead.nationality),
    assignedTo: fieldText(lead.assignedTo),
    pickupHotel: fieldText(lead.pickupHotel),
    physicalRestrictions: fieldText(lead.physicalRestrictions),
    dietaryRestrictions: (lead.dietaryRestrictions ?? []).map(fieldText).join(", "),
    notes: fieldText(lead.notes),
    custom_data: { ...(lead.custom_data ?? {}) },
  };
}

/** The travel date a date shortcut sets. */
export function shortcutTravelDate(today: string, days: number): string {
  return addDays(today, days);
}

/** "Etapa" choices: every stage but the booked ones, plus the edited lead's own booked stage. */
export function formStageOptions(edited: LeadRecord | undefined): StageKey[] {
  return PipelineStages.map((s) => s.key).filter((k) => !isBookedStage(k) || (edited !== undefined && edited.stage === k));
}

/** Booked or quoted leads keep stage, program, date, passengers, value and currency. */
export function hasLockedFields(edited: LeadRecord | undefined): boolean {
  return edited !== undefined && (isBooked(edited) || latestQuote(edited) !== undefined);
}

export interface OwnerOption {
  value: string;
  label: string;
}

/** "Responsable de la consulta": the current value when it is no active member, then the active team. */
export function ownerOptions(assignedTo: string, team: readonly TeamMember[]): OwnerOption[] {
  const active = team.filter((m) => m.active);
  const options: OwnerOption[] = [];
  if (!active.some((m) => m.id === assignedTo)) options.push({ value: assignedTo, label: assignedTo || "Sin asignar" });
  for (const m of active) options.push({ value: m.id, label: m.name });
  return options;
}

/** The diet text split at commas, trimmed, empty parts dropped. */
export function splitDiet(text: string): string[] {
  return text
    .split(",")
    .map((s) => s.trim())
    .filter(Boolean);
}

/** The first failed save check, or undefined when the draft may be saved. */
export function checkLeadDraft(draft: Pick<LeadDraft, "name" | "phone" | "email">): string | undefined {
  if (!draft.name.trim()) return "Nombre requerido";
  if (!draft.phone.trim() && !draft.email.trim()) return "Agrega al menos teléfono o email para poder contactar";
  return undefined;
}

/** "# Pax": empty, 0 or anything but a positive number becomes 1. */
export function readPassengers(text: string): number {
  const n = Math.floor(Number(text));
  return Number.isFinite(n) && n >= 1 ? n : 1;
}

/** "Valor": empty or anything but a non-negative number becomes 0. */
export function readValue(text: string): number {
  const n = Number(text.trim() === "" ? 0 : text);
  return Number.isFinite(n) && n > 0 ? n : 0;
}

/** The lead fields the working copy stands for. */
function draftFields(draft: LeadDraft, stage: StageKey = draft.stage): Partial<LeadRecord> {
  const fields: Partial<LeadRecord> = {
    name: draft.name,
    phone: draft.phone,
    email: draft.email,
    origin: draft.origin,
    stage: draft.stage,
    preferredLanguage: draft.preferredLanguage || "Español",
    numPassengers: readPassengers(draft.numPassengers),
    value: readValue(draft.value),
    currency: draft.currency,
    nationality: draft.nationality,
    assignedTo: draft.assignedTo,
    notes: draft.notes,
    custom_data: { ...draft.custom_data },
    tourId: draft.tourId || undefined,
    travelDate: draft.travelDate || undefined,
  };
  if (isBookedStage(stage)) {
    fields.pickupHotel = draft.pickupHotel;
    fields.physicalRestrictions = draft.physicalRestrictions;
    fields.dietaryRestrictions = splitDiet(draft.dietaryRestrictions);
  }
  return fields;
}

function withoutUndefined<T extends object>(record: T): T {
  for (const key of Object.keys(record) as (keyof T)[]) if (record[key] === undefined) delete record[key];
  return record;
}

export interface FormActor {
  role: string;
  accountId: string;
  userName: string;
}

/** A new lead from the working copy; the owner follows the role of who creates it. */
export function buildNewLead(draft: LeadDraft, actor: FormActor, now: Date = clockNow()): LeadRecord {
  const assignedTo =
    actor.role === "ventas" ? actor.accountId : draft.assignedTo.trim() ? draft.assignedTo : actor.userName;
  const fields = draftFields(draft) as LeadRecord;
  return withoutUndefined({
    ...fields,
    dietaryRestrictions: fields.dietaryRestrictions ?? [],
    id: newId(),
    tags: [],
    interactions: [],
    createdAt: now.toISOString(),
    assignedTo,
  });
}

/**
 * The stored lead overlaid with the working copy. Sellers cannot change the owner; booked or
 * quoted leads keep their locked fields; everything the form does not show stays as stored.
 */
export function applyLeadEdit(stored: LeadRecord, draft: LeadDraft, role: string): LeadRecord {
  const locked = hasLockedFields(stored);
  const edited: LeadRecord = { ...stored, ...draftFields(draft, locked ? stored.stage : draft.stage) };
  if (role === "ventas") edited.assignedTo = stored.assignedTo;
  if (locked) {
    edited.stage = stored.stage;
    edited.tourId = stored.tourId;
    edited.travelDate = stored.travelDate;
    edited.numPassengers = stored.numPassengers;
    edited.value = stored.value;
    edited.currency = stored.currency;
  }
  return withoutUndefined(edited);
}
