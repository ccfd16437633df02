// Passengers: the people who travel, their document warnings, the passenger list's filters and
// the rules of the passenger form. Pure functions over the snapshot.
import type { AgencySnapshot, CustomData, DateText, PassengerRecord, SalidaRecord, TourRecord } from "../core";
import { SERVICE_LANGUAGES, addDays, compareText, commaParts, fieldText, formatDate, newId, nowIso } from "../core";
import { ASSUMED_CAPACITY, departureProgram, programNames } from "./departures";

/** The languages of a passenger, in selector order; the first is the default. */
export const PASSENGER_LANGUAGES = SERVICE_LANGUAGES;

/** The diet entries of a passenger: the stored list, or a stored text split at its commas. */
export function dietaryList(passenger: Pick<PassengerRecord, "dietaryRestrictions"> | { dietaryRestrictions?: unknown }): string[] {
  const value: unknown = passenger.dietaryRestrictions;
  if (Array.isArray(value)) return value.filter((entry): entry is string => typeof entry === "string");
  if (typeof value === "string") return commaParts(value);
  return [];
}

/** What the diet field shows: the entries joined with ", ". */
export function dietaryText(passenger: Pick<PassengerRecord, "dietaryRestrictions">): string {
  return dietaryList(passenger).join(", ");
}

/** A departure by id; a reference to one that no longer exists counts as none. */
export function departureOf(snapshot: Pick<AgencySnapshot, "salidas">, salidaId: string | undefined): SalidaRecord | undefined {
  return salidaId ? snapshot.salidas.find((s) => s.id === salidaId) : undefined;
}

/** A departure's seats: its capacity, or 12 when it has none. */
export function seatsOf(departure: Pick<SalidaRecord, "capacity">): number {
  return departure.capacity > 0 ? departure.capacity : ASSUMED_CAPACITY;
}

// ---- document warnings ----------------------------------------------------------------------

export const WARNING_TEXT = {
  missing: "Falta vencimiento",
  expired: "Vencido",
  duringTrip: "Vence antes de terminar el viaje",
  soon: "Revisar vigencia",
} as const;

/** Days after the return within which a passport expiry still asks for a check. */
export const PASSPORT_MARGIN_DAYS = 180;

export interface DocumentWarning {
  /** The passenger's id. */
  id: string;
  name: string;
  /** The departure's code. */
  departure: string;
  /** The departure's date. */
  date: DateText;
  /** The warning text. */
  note: string;
  /** The passport expiry as shown ("dd/mm/yyyy"), or "Por registrar". */
  expiry: string;
}

const ROLES_WITH_WARNINGS = ["admin", "operaciones"];

/** The warning of one passport expiry for a trip ending on `end`, or "" for none. */
export function passportWarning(expiry: string, end: DateText, today: DateText): string {
  if (!expiry) return WARNING_TEXT.missing;
  if (expiry < today) return WARNING_TEXT.expired;
  if (expiry <= end) return WARNING_TEXT.duringTrip;
  if (expiry <= addDays(end, PASSPORT_MARGIN_DAYS)) return WARNING_TEXT.soon;
  return "";
}

/**
 * The passport warnings of the passengers of coming trips, for the roles that look after them
 * ("admin", "operaciones"; everyone else gets none): ordered by departure date, ties in stored
 * order. Departures that are cancelled, completed or already over are left out.
 */
export function documentWarnings(snapshot: Pick<AgencySnapshot, "passengers" | "salidas">, role: string, today: DateText): DocumentWarning[] {
  if (!ROLES_WITH_WARNINGS.includes(role)) return [];
  const warnings: DocumentWarning[] = [];
  for (const passenger of snapshot.passengers) {
    const departure = departureOf(snapshot, passenger.salidaId);
    if (!departure || departure.status === "Cancelada" || departure.status === "Completada") continue;
    const end = fieldText(departure.returnDate) || fieldText(departure.departureDate);
    if (end < today) continue;
    const expiry = fieldText(passenger.passportExpiry);
    const note = passportWarning(expiry, end, today);
    if (!note) continue;
    warnings.push({
      id: passenger.id,
      name: passenger.name,
      departure: departure.code,
      date: departure.departureDate,
      note,
      expiry: expiry ? formatDate(expiry) : "Por registrar",
    });
  }
  // Array.prototype.sort is stable: ties keep the passengers' order.
  return warnings.sort((a, b) => compareText(a.date, b.date));
}

/** The warning text of each warned passenger, by passenger id. */
export function warningsById(warnings: readonly DocumentWarning[]): Map<string, string> {
  return new Map(warnings.map((w) => [w.id, w.note]));
}

// ---- the passenger list -----------------------------------------------------------------------

/** The filters of the passenger list: texts ("" = no filter) and two toggles. */
export interface PassengerFilters {
  from: string;
  to: string;
  nationality: string;
  language: string;
  /** A departure id. */
  departure: string;
  /** "Revisar documentos": only passengers with a document warning. */
  reviewDocuments: boolean;
  /** "Con restricciones dietarias": only passengers with a diet entry. */
  withDiet: boolean;
}

export const EMPTY_PASSENGER_FILTERS: Readonly<PassengerFilters> = Object.freeze({
  from: "",
  to: "",
  nationality: "",
  language: "",
  departure: "",
  reviewDocuments: false,
  withDiet: false,
});

/**
 * Where the application keeps the passenger filters for as long as the page lives (its screen
 * filters, texts). The two toggles are kept as "1" or "", and clearing all filters of the CRM
 * leaves them as they are.
 */
export const PASSENGER_FILTER_KEYS = {
  texts: {
    from: "pasajeros.desde",
    to: "pasajeros.hasta",
    nationality: "pasajeros.nacionalidad",
    language: "pasajeros.idioma",
    departure: "pasajeros.salida",
  },
  toggles: { reviewDocuments: "pasajeros.revisar", withDiet: "pasajeros.dieta" },
} as const;

/** The passenger filters as the application's screen filters hold them. */
export function passengerFiltersFrom(stored: Readonly<Record<string, string>>): PassengerFilters {
  const { texts, toggles } = PASSENGER_FILTER_KEYS;
  return {
    from: stored[texts.from] ?? "",
    to: stored[texts.to] ?? "",
    nationality: stored[texts.nationality] ?? "",
    language: stored[texts.language] ?? "",
    departure: stored[texts.departure] ?? "",
    reviewDocuments: stored[toggles.reviewDocuments] === "1",
    withDiet: stored[toggles.withDiet] === "1",
  };
}

/** The date the list's date range looks at: the passport expiry, else the birth date, else the day it was added. */
export function passengerListDate(p: PassengerRecord): string {
  return fieldText(p.passportExpiry) || fieldText(p.birthDate) || fieldText(p.createdAt).slice(0, 10);
}

/** The nationality choices: every distinct non-empty nationality stored, sorted by character code. */
export function nationalityOptions(passengers: readonly PassengerRecord[]): string[] {
  const set = new Set(passengers.map((p) => fieldText(p.nationality)).filter(Boolean));
  return [...set].sort(compareText);
}

/** The passengers the list shows, in stored order. `warned` holds the ids with a document warning. */
export function filterPassengers(
  passengers: readonly PassengerRecord[],
  search: string,
  filters: PassengerFilters,
  warned: ReadonlySet<string> | ReadonlyMap<string, unknown>,
): PassengerRecord[] {
  const query = search.toLowerCase();
  return passengers.filter((p) => {
    if (query) {
      const fields = [p.name, p.nationality, p.passportNumber].map((v) => fieldText(v).toLowerCase());
      if (!fields.some((f) => f.includes(query))) return false;
    }
    if (filters.nationality && fieldText(p.nationality) !== filters.nationality) return false;
    if (filters.language && fieldText(p.language) !== filters.language) return false;
    if (filters.departure && fieldText(p.salidaId) !== filters.departure) return false;
    if (filters.from || filters.to) {
      const date = passengerListDate(p);
      if (filters.from && !(date >= filters.from)) return false;
      if (filters.to && !(date <= filters.to)) return false;
    }
    if (filters.reviewDocuments && !warned.has(p.id)) return false;
    if (filters.withDiet && dietaryList(p).length === 0) return false;
    return true;
  });
}

/** The document line of a row: the passport number (or "sin pasaporte") and "vence …" when set. */
export function passportLine(p: PassengerRecord): string {
  const expiry = fieldText(p.passportExpiry);
  return ((fieldText(p.passportNumber) || "sin pasaporte") + " " + (expiry ? "vence " + expiry : "")).trimEnd();
}

// ---- the passenger form -------------------------------------------------------------------------

/** The passenger form's values: texts as typed, the diets as one comma-separated text. */
export interface PassengerDraft {
  name: string;
  birthDate: string;
  nationality: string;
  passportNumber: string;
  passportExpiry: string;
  dietary: string;
  medicalNotes: string;
  emergencyName: string;
  emergencyPhone: string;
  emergencyRelation: string;
  language: string;
  salidaId: string;
  custom_data: CustomData;
}

/** Starting values: a new passenger (optionally on a departure) or a stored one. */
export function passengerDraft(passenger: PassengerRecord | null, salidaId = ""): PassengerDraft {
  if (!passenger) {
    return {
      name: "",
      birthDate: "",
      nationality: "Peruana",
      passportNumber: "",
      passportExpiry: "",
      dietary: "",
      medicalNotes: "",
      emergencyName: "",
      emergencyPhone: "",
      emergencyRelation: "",
      language: PASSENGER_LANGUAGES[0],
      salidaId,
      custom_data: {},
    };
  }
  const t = (v: unknown) => fieldText(v);
  return {
    name: t(passenger.name),
    birthDate: t(passenger.birthDate),
    nationality: t(passenger.nationality),
    passportNumber: t(passenger.passportNumber),
    passportExpiry: t(passenger.passportExpiry),
    dietary: dietaryText(passenger),
    medicalNotes: t(passenger.medicalNotes),
    emergencyName: t(passenger.emergencyName),
    emergencyPhone: t(passenger.emergencyPhone),
    emergencyRelation: t(passenger.emergencyRelation),
    language: t(passenger.language) || PASSENGER_LANGUAGES[0],
    salidaId: t(passenger.salidaId),
    custom_data: { ...(passenger.custom_data ?? {}) },
  };
}

export const PASSENGER_MESSAGES = {
  nameRequired: "El nombre es obligatorio",
  full: (capacity: number) => `Capacidad máxima alcanzada (${capacity}). No se pueden agregar más pasajeros a esta salida.`,
} as const;

/**
 * Saves the form: a new passenger (`editingId` null) is appended, an existing one replaced by
 * its stored record overlaid with the form's values. Refused with one message when the name is
 * blank or when the chosen departure already holds as many other passengers as it has seats.
 * A passenger whose record is gone by the time of saving is added again rather than lost.
 */
export function savePassenger(snapshot: AgencySnapshot, draft: PassengerDraft, editingId: string | null): AgencySnapshot | string {
  const name = draft.name.trim();
  if (!name) return PASSENGER_MESSAGES.nameRequired;
  const departure = departureOf(snapshot, draft.salidaId);
  if (departure) {
    const others = snapshot.passengers.filter((p) => p.salidaId === departure.id && p.id !== editingId).length;
    const seats = seatsOf(departure);
    if (others >= seats) return PASSENGER_MESSAGES.full(seats);
  }
  const { dietary, ...values } = draft;
  const fields = { ...values, name, dietaryRestrictions: commaParts(dietary) };
  const stored = editingId ? snapshot.passengers.find((p) => p.id === editingId) : undefined;
  if (stored) {
    return { ...snapshot, passengers: snapshot.passengers.map((p) => (p.id === stored.id ? { ...stored, ...fields } : p)) };
  }
  const added: PassengerRecord = { id: editingId ?? newId(), ...fields, createdAt: nowIso() };
  return { ...snapshot, passengers: [...snapshot.passengers, added] };
}

/** The snapshot without the passenger. */
export function removePassenger(snapshot: AgencySnapshot, passengerId: string): AgencySnapshot {
  return { ...snapshot, passengers: snapshot.passengers.filter((p) => p.id !== passengerId) };
}

// ---- departures as the passenger screens name them ------------------------------------------------

/** The departures as the passenger selectors list them: code + " - " + its program. */
export function departureChoices(salidas: readonly SalidaRecord[], tours: readonly TourRecord[]): { id: string; label: string }[] {
  const names = programNames(tours);
  return salidas.map((s) => ({ id: s.id, label: s.code + " - " + departureProgram(s, names) }));
}
