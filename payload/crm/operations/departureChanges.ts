// Changes of section "Salidas": the departure form's draft and save, deleting a departure,
// checklist ticks and taking a passenger off a departure. Each change is a function of the
// latest snapshot, so quick changes in a row (two ticks) compose on the standard update path.
import type { AgencySnapshot, CustomData, SalidaChecklistKey, SalidaRecord, SalidaStatus, SalidaType } from "../core";
import { fieldText, newId, nowIso } from "../core";
import { ASSUMED_CAPACITY } from "./departures";

export const CODE_AND_PROGRAM_REQUIRED = "Código y tour requeridos";
export const DEPARTURE_GONE = "Esta salida ya no existe. Cierra el formulario y vuelve a intentarlo.";
export const DELETE_DEPARTURE_QUESTION = "¿Eliminar esta salida? (los pasajeros asignados quedarán sin salida)";
export const REMOVE_PASSENGER_QUESTION = "Quitar este pasajero de la salida?";

export type SnapshotUpdate = (snapshot: AgencySnapshot) => AgencySnapshot;

/** What the departure form edits. */
export interface DepartureDraft {
  code: string;
  tourId: string;
  departureDate: string;
  /** "" removes the return date. */
  returnDate: string;
  type: SalidaType;
  status: SalidaStatus;
  guide: string;
  /** "Transporte / Hotel pickup": one text written into both `transport` and `pickupHotel`. */
  transportHotel: string;
  ticket_number: string;
  train_provider: string;
  transport_provider: string;
  custom_data: CustomData;
}

/** A new departure's form: "Salida programada", "Planificada", empty texts. */
export function newDepartureDraft(): DepartureDraft {
  return {
    code: "",
    tourId: "",
    departureDate: "",
    returnDate: "",
    type: "Salida programada",
    status: "Planificada",
    guide: "",
    transportHotel: "",
    ticket_number: "",
    train_provider: "",
    transport_provider: "",
    custom_data: {},
  };
}

/** An existing departure's form: its stored values, empty texts for missing ones. */
export function draftFromDeparture(s: SalidaRecord): DepartureDraft {
  return {
    code: fieldText(s.code),
    tourId: fieldText(s.tourId),
    departureDate: fieldText(s.departureDate),
    returnDate: fieldText(s.returnDate),
    type: s.type,
    status: s.status,
    guide: fieldText(s.guide),
    transportHotel: fieldText(s.pickupHotel) || fieldText(s.transport),
    ticket_number: fieldText(s.ticket_number),
    train_provider: fieldText(s.train_provider),
    transport_provider: fieldText(s.transport_provider),
    custom_data: { ...(s.custom_data ?? {}) },
  };
}

/** The departure's fields the form writes. */
function formFields(draft: DepartureDraft): Partial<SalidaRecord> {
  const { transportHotel, returnDate, ...rest } = draft;
  const fields: Partial<SalidaRecord> = { ...rest, transport: transportHotel, pickupHotel: transportHotel };
  if (returnDate) fields.returnDate = returnDate;
  return fields;
}

/**
 * "Guardar Salida" on the latest snapshot: a new departure (`editingId` empty) is appended with
 * 12 seats; an existing one keeps every stored field the form does not show (capacity, checklist,
 * notes…) under the form's values. Refused without a code or a program (a stored booked program
 * title stands in for an existing departure), and when the departure was deleted meanwhile.
 */
export function saveDeparture(snapshot: AgencySnapshot, draft: DepartureDraft, editingId = ""): { snapshot: AgencySnapshot } | { error: string } {
  const stored = editingId ? snapshot.salidas.find((s) => s.id === editingId) : undefined;
  if (editingId && !stored) return { error: DEPARTURE_GONE };
  const code = draft.code.trim();
  const hasProgram = draft.tourId !== "" || (stored !== undefined && fieldText(stored.custom_data?.programa) !== "");
  if (!code || !hasProgram) return { error: CODE_AND_PROGRAM_REQUIRED };
  const fields = { ...formFields(draft), code };
  if (stored) {
    const next: SalidaRecord = { ...stored, ...fields };
    if (!draft.returnDate) delete next.returnDate;
    return { snapshot: { ...snapshot, salidas: snapshot.salidas.map((s) => (s.id === editingId ? next : s)) } };
  }
  const created = { id: newId(), ...fields, capacity: ASSUMED_CAPACITY, createdAt: nowIso() } as SalidaRecord;
  return { snapshot: { ...snapshot, salidas: [...snapshot.salidas, created] } };
}

/**
 * Removes the departure. Passengers, movements and leads that point to it keep their reference,
 * which from then on counts as no departure.
 */
export function deleteDeparture(salidaId: string): SnapshotUpdate {
  return (snapshot) =>
    snapshot.salidas.some((s) => s.id === salidaId) ? { ...snapshot, salidas: snapshot.salidas.filter((s) => s.id !== salidaId) } : snapshot;
}

/** The departure's checklist with one item set; the other items unchanged. */
export function toggleChecklistItem(salidaId: string, key: SalidaChecklistKey, value: boolean): SnapshotUpdate {
  return (snapshot) => {
    if (!snapshot.salidas.some((s) => s.id === salidaId)) return snapshot;
    return {
      ...snapshot,
      salidas: snapshot.salidas.map((s) => (s.id === salidaId ? { ...s, checklist: { ...(s.checklist ?? {}), [key]: value } } : s)),
    };
  };
}

/** "quitar": the passenger stays, without a departure. */
export function removePassengerFromDeparture(passengerId: string): SnapshotUpdate {
  return (snapshot) => {
    if (!snapshot.passengers.some((p) => p.id === passengerId && p.salidaId)) return snapshot;
    return {
      ...snapshot,
      passengers: snapshot.passengers.map((p) => {
        if (p.id !== passengerId) return p;
        const { salidaId: _dropped, ...rest } = p;
        return rest;
      }),
    };
  };
}
