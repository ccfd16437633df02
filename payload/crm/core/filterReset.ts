// "Limpiar todos los filtros (en todo el CRM)": what it clears and what it leaves.
import type { LeadFilters } from "./app/state/filters";

/**
 * Names under which the screens keep their filters and periods (`setScreenFilter`). The reset
 * clears these; every other screen filter (the catalog's type and availability, the two
 * passenger toggles…) stays as it is.
 */
export const FILTERS_CLEARED_BY_RESET: readonly string[] = [
  "catalogo.buscar",
  "pasajeros.desde",
  "pasajeros.hasta",
  "pasajeros.nacionalidad",
  "pasajeros.idioma",
  "pasajeros.salida",
  "salidas.desde",
  "salidas.hasta",
  "salidas.estado",
  "salidas.tour",
  "salidas.proveedor",
  "salidas.capacidad",
  "finanzas.from",
  "finanzas.to",
  "finanzas.status",
  "finanzas.currency",
  "finanzas.type",
  "inicio.periodo",
  "reportes.periodo",
];

export const FILTERS_CLEARED_TEXT = "Todos los filtros limpiados";

export interface FilterState {
  search: string;
  leadFilters: LeadFilters;
  screenFilters: Record<string, string>;
}

/**
 * The search text and every listed filter emptied: stage, origin and dates of "Ventas" and the
 * screens' listed filters. The contacts' tag filter and the unlisted screen filters stay.
 */
export function clearAllFilters(state: FilterState): FilterState {
  const screenFilters = { ...state.screenFilters };
  for (const name of FILTERS_CLEARED_BY_RESET) if (name in screenFilters) screenFilters[name] = "";
  return {
    search: "",
    leadFilters: { ...state.leadFilters, stage: "", origin: "", from: "", to: "" },
    screenFilters,
  };
}
