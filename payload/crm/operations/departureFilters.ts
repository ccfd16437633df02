// The filters of section "Salidas" and the list they leave, in stored order.
import type { AgencySnapshot, PassengerRecord, SalidaRecord } from "../core";
import { addDays, fieldText } from "../core";
import { departureProgram, isActiveDeparture, passengersByDeparture, passesCapacity, programNames, type CapacityFilter } from "./departures";

/** Empty text means no filter. */
export interface DepartureFilters {
  /** Calendar dates "YYYY-MM-DD". */
  from: string;
  to: string;
  status: string;
  /** A program id. */
  program: string;
  /** Text looked for in the guide, transport, pick-up hotel and providers. */
  provider: string;
  capacityFilter: CapacityFilter;
}

export const EMPTY_DEPARTURE_FILTERS: Readonly<DepartureFilters> = Object.freeze({
  from: "",
  to: "",
  status: "",
  program: "",
  provider: "",
  capacityFilter: "",
});

/** Where the application keeps each filter (its screen filters, for as long as the page lives). */
export const DEPARTURE_FILTER_KEYS: Readonly<Record<keyof DepartureFilters, string>> = Object.freeze({
  from: "salidas.desde",
  to: "salidas.hasta",
  status: "salidas.estado",
  program: "salidas.tour",
  provider: "salidas.proveedor",
  capacityFilter: "salidas.capacidad",
});

/** The filters as kept among the application's screen filters. */
export function departureFiltersFrom(screenFilters: Readonly<Record<string, string>>): DepartureFilters {
  const read = (key: keyof DepartureFilters) => screenFilters[DEPARTURE_FILTER_KEYS[key]] ?? "";
  const capacity = read("capacityFilter");
  return {
    from: read("from"),
    to: read("to"),
    status: read("status"),
    program: read("program"),
    provider: read("provider"),
    capacityFilter: capacity === "available" || capacity === "almost" || capacity === "full" ? capacity : "",
  };
}

/** "Próximas 7 días": from today to today + 7 days. */
export function nextSevenDaysRange(today: string): Pick<DepartureFilters, "from" | "to"> {
  return { from: today, to: addDays(today, 7) };
}

/** The date a departure is filtered by: its departure date, else the day it was created, else "". */
function filterDate(salida: SalidaRecord): string {
  return fieldText(salida.departureDate) || fieldText(salida.createdAt).slice(0, 10);
}

const PROVIDER_FIELDS = ["guide", "transport", "pickupHotel", "train_provider", "transport_provider"] as const;

/** The departures that pass the search text of the top bar and every filter, in stored order. */
export function filterDepartures(snapshot: Pick<AgencySnapshot, "salidas" | "passengers" | "tours">, filters: DepartureFilters, search: string): SalidaRecord[] {
  const names = programNames(snapshot.tours);
  const byDeparture = passengersByDeparture(snapshot.passengers);
  const needle = search.trim().toLowerCase();
  const provider = filters.provider.trim().toLowerCase();
  const none: PassengerRecord[] = [];
  return snapshot.salidas.filter((s) => {
    const passengers = byDeparture.get(s.id) ?? none;
    if (needle) {
      const found =
        fieldText(s.code).toLowerCase().includes(needle) ||
        departureProgram(s, names).toLowerCase().includes(needle) ||
        passengers.some((p) => fieldText(p.name).toLowerCase().includes(needle));
      if (!found) return false;
    }
    if (filters.from || filters.to) {
      const d = filterDate(s);
      if (filters.from && (!d || d < filters.from)) return false;
      if (filters.to && (!d || d > filters.to)) return false;
    }
    if (filters.status && s.status !== filters.status) return false;
    if (filters.program && s.tourId !== filters.program) return false;
    if (provider && !PROVIDER_FIELDS.some((f) => fieldText(s[f]).toLowerCase().includes(provider))) return false;
    return passesCapacity(filters.capacityFilter, passengers.length, s.capacity);
  });
}

/** The header line: n + " salidas · " + m + " activas" (m counts every stored departure). */
export function departuresCountLine(listed: number, all: readonly SalidaRecord[]): string {
  return `${listed} salidas · ${all.filter(isActiveDeparture).length} activas`;
}

/** What the list says when no departure is left. */
export function noDeparturesMessage(search: string): string {
  return search.trim()
    ? `No hay salidas que coincidan con la búsqueda "${search}". Prueba en la pestaña Ventas o ajusta el filtro.`
    : "No hay salidas. Crea una desde el botón superior o desde un lead confirmado.";
}
