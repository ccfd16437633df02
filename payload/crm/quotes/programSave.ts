// Storing programs: the editor's save (checked, versioned, moved to the
// front), the administrators' older form (only a name required, kept in
// place, version untouched) and the deletion of a program nothing uses.
import type { AgencySnapshot, TourRecord } from "../core";
import { fieldText, newId, nowIso } from "../core";
import type { ProgramDraft } from "./catalog";
import type { CommandResult } from "../core/app";
import { validateProgram } from "./programValidation";

export const STALE_PROGRAM = "El programa cambió. Ábrelo otra vez.";
export const ADVANCED_NAME_REQUIRED = "Escribe el nombre del tour.";
export const PROGRAM_IN_USE = "Este programa ya se usa en la agencia. Desactívalo para conservar el historial.";

/** The fields that carry a value: an absent or undefined field never overwrites a stored one. */
function definedFields<T extends object>(record: T): T {
  return Object.fromEntries(Object.entries(record).filter(([, value]) => value !== undefined)) as T;
}

function versionOf(program: { version?: unknown } | undefined): number | undefined {
  const version = program?.version;
  return typeof version === "number" && Number.isFinite(version) ? version : undefined;
}

function storedProgram(snapshot: AgencySnapshot, id: string): TourRecord | undefined {
  return id ? snapshot.tours.find((t) => t.id === id) : undefined;
}

/**
 * The editor's save: the program is checked, refused when the stored copy
 * changed since the editor opened it (another version, or deleted), completed
 * with the defaults of a first save, given the next version and put first in
 * `tours`; every other program keeps its place.
 */
export function saveProgram(snapshot: AgencySnapshot, program: ProgramDraft): CommandResult {
  const id = fieldText(program.id);
  const stored = storedProgram(snapshot, id);
  const record: TourRecord = {
    type: "Cultural",
    minPassengers: 1,
    costBase: 0,
    createdAt: nowIso(),
    ...(stored && definedFields(stored)),
    ...definedFields(program),
    name: fieldText(program.name).trim(),
    id: id || newId(),
    version: (versionOf(stored) ?? 0) + 1,
  };
  const message = validateProgram(record);
  if (message) return { error: message };
  if (id && (!stored || versionOf(stored) !== versionOf(program))) return { error: STALE_PROGRAM };
  return { snapshot: { ...snapshot, tours: [record, ...snapshot.tours.filter((t) => t.id !== record.id)] } };
}

/**
 * The administrators' older form: only a name is required. An edit replaces
 * the stored fields in place and keeps the stored version; a new program is
 * appended with an id, its creation time and, without a cost base, 60 % of the
 * dollar price rounded to the unit. A program left inactive is never left
 * published (only active programs may be shown on the web).
 */
export function saveAdvancedProgram(snapshot: AgencySnapshot, program: ProgramDraft): CommandResult {
  if (fieldText(program.name).trim() === "") return { error: ADVANCED_NAME_REQUIRED };
  const id = fieldText(program.id);
  const unpublished = program.active ? {} : { published: false };
  if (id) {
    const stored = storedProgram(snapshot, id);
    if (!stored) return { error: STALE_PROGRAM };
    const { version: _ignored, ...edited } = definedFields(program);
    const record: TourRecord = { ...stored, ...edited, ...unpublished };
    return { snapshot: { ...snapshot, tours: snapshot.tours.map((t) => (t.id === id ? record : t)) } };
  }
  const { version: _ignored, ...fields } = definedFields(program);
  const priceUSD = Number(program.priceUSD);
  const costBase = Number(program.costBase) || 0;
  const record: TourRecord = {
    type: "Cultural",
    ...fields,
    ...unpublished,
    id: newId(),
    createdAt: nowIso(),
    costBase: costBase === 0 && Number.isFinite(priceUSD) ? Math.round(priceUSD * 0.6) : costBase,
  } as TourRecord;
  return { snapshot: { ...snapshot, tours: [...snapshot.tours, record] } };
}

/** How many leads and departures refer to each program, by program id, in one pass. */
export function programUsageCounts(snapshot: AgencySnapshot): Map<string, number> {
  const counts = new Map<string, number>();
  for (const record of [...snapshot.leads, ...snapshot.salidas]) {
    const id = record.tourId;
    if (id) counts.set(id, (counts.get(id) ?? 0) + 1);
  }
  return counts;
}

/** How many leads and departures refer to the program ("Usado en {k} leads/salidas"). */
export function programUsage(snapshot: AgencySnapshot, programId: string): number {
  return programUsageCounts(snapshot).get(programId) ?? 0;
}

/** Removes a program from the catalog; refused while a lead or a departure refers to it. */
export function deleteProgram(snapshot: AgencySnapshot, programId: string): CommandResult {
  if (programUsage(snapshot, programId) > 0) return { error: PROGRAM_IN_USE };
  return { snapshot: { ...snapshot, tours: snapshot.tours.filter((t) => t.id !== programId) } };
}
