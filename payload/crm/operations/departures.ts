// Departures: the choices of their fields, the values derived from the passengers and the
// program, and the occupancy figures the screen, its filters and the widget share.
import type { PassengerRecord, SalidaChecklistKey, SalidaRecord, SalidaStatus, SalidaType, TourRecord } from "../core";
import { fieldText } from "../core";

/** Types, in selector order; the first is the default. */
export const DEPARTURE_TYPES: readonly SalidaType[] = ["Salida programada", "Reserva privada", "Grupo cerrado"];

/** Statuses, in selector and filter order; the first is the default. */
export const DEPARTURE_STATUSES: readonly SalidaStatus[] = ["Planificada", "Confirmada", "En curso", "Completada", "Cancelada"];

const ACTIVE_STATUSES: readonly string[] = ["Planificada", "Confirmada", "En curso"];

/** "Planificada", "Confirmada" or "En curso". */
export function isActiveDeparture(salida: Pick<SalidaRecord, "status">): boolean {
  return ACTIVE_STATUSES.includes(salida.status);
}

/** The pre-departure checklist, in display order: the widget's chip and the manifest's label. */
export const CHECKLIST_ITEMS: readonly { key: SalidaChecklistKey; chip: string; manifest: string }[] = [
  { key: "pasaportes", chip: "Pasaportes", manifest: "Pasaportes revisados" },
  { key: "dietas", chip: "Dietas / alergias", manifest: "Dietas / alergias" },
  { key: "hotel_recojo", chip: "Hotel recojo", manifest: "Hotel de recojo" },
  { key: "tickets", chip: "Tickets / tren", manifest: "Tickets / tren" },
  { key: "guia_confirmado", chip: "Guía OK", manifest: "Guía confirmado" },
  { key: "transporte", chip: "Transporte", manifest: "Transporte" },
  { key: "briefing_cliente", chip: "Briefing", manifest: "Briefing al cliente" },
];

/** Whether a checklist item is ticked (a missing key or checklist is not). */
export function isChecked(salida: Pick<SalidaRecord, "checklist">, key: SalidaChecklistKey): boolean {
  return salida.checklist?.[key] === true;
}

/** The passengers of a departure, in stored order. */
export function departurePassengers(passengers: readonly PassengerRecord[], salidaId: string): PassengerRecord[] {
  return passengers.filter((p) => p.salidaId === salidaId);
}

/** Passengers by departure id, in stored order: one pass for screens that show many departures. */
export function passengersByDeparture(passengers: readonly PassengerRecord[]): Map<string, PassengerRecord[]> {
  const byId = new Map<string, PassengerRecord[]>();
  for (const p of passengers) {
    if (!p.salidaId) continue;
    const list = byId.get(p.salidaId);
    if (list) list.push(p);
    else byId.set(p.salidaId, [p]);
  }
  return byId;
}

/** Program name by id, for the departures of one screen. */
export function programNames(programs: readonly TourRecord[]): Map<string, string> {
  return new Map(programs.map((t) => [t.id, fieldText(t.name)]));
}

/** The catalog programs as selector choices, by name (the program selectors of the form and the filters). */
export function programChoices(programs: readonly TourRecord[]): { value: string; label: string }[] {
  return [...programs].sort((a, b) => fieldText(a.name).localeCompare(fieldText(b.name), "es")).map((t) => ({ value: t.id, label: fieldText(t.name) }));
}

/** The program a departure runs: the title it was booked with, else the catalog name, else "—". */
export function departureProgram(salida: Pick<SalidaRecord, "custom_data" | "tourId">, names: ReadonlyMap<string, string>): string {
  const booked = fieldText(salida.custom_data?.programa);
  if (booked) return booked;
  return names.get(salida.tourId) || "—";
}

/** The catalog name of a departure's program, or "Tour" (the widget's short form). */
export function departureProgramName(salida: Pick<SalidaRecord, "tourId">, names: ReadonlyMap<string, string>): string {
  return names.get(salida.tourId) || "Tour";
}

/** Seats assumed by the capacity filters when a departure has none. */
export const ASSUMED_CAPACITY = 12;

function seats(capacity: unknown): number {
  const n = Number(capacity);
  return Number.isFinite(n) && n > 0 ? n : 0;
}

/** Occupancy in percent for the capacity filters: unrounded, 12 seats when none are set. */
export function filterOccupancy(passengers: number, capacity: unknown): number {
  return (passengers / (seats(capacity) || ASSUMED_CAPACITY)) * 100;
}

/** The card's percent: rounded, 0 without capacity. */
export function cardOccupancy(passengers: number, capacity: unknown): number {
  const c = seats(capacity);
  return c > 0 ? Math.round((passengers / c) * 100) : 0;
}

/** The widget's bar: its width in percent (at most 100, 0 without capacity) and whether it is red. */
export function widgetOccupancy(passengers: number, capacity: unknown): { percent: number; full: boolean; seats: string } {
  const c = seats(capacity);
  if (c === 0) return { percent: 0, full: false, seats: "—" };
  return { percent: Math.min(100, Math.round((passengers / c) * 100)), full: passengers >= 0.85 * c, seats: String(c) };
}

export type CapacityFilter = "" | "available" | "almost" | "full";

/** The capacity toggles, in display order. */
export const CAPACITY_FILTERS: readonly { key: Exclude<CapacityFilter, "">; label: string }[] = [
  { key: "available", label: "Con capacidad disponible" },
  { key: "almost", label: "Casi llenas (80%+)" },
  { key: "full", label: "Llenas" },
];

/** Whether a departure with this many passengers passes a capacity filter. */
export function passesCapacity(filter: CapacityFilter, passengers: number, capacity: unknown): boolean {
  if (!filter) return true;
  const p = filterOccupancy(passengers, capacity);
  if (filter === "available") return p < 100;
  if (filter === "almost") return p >= 80 && p < 100;
  return p >= 100;
}
