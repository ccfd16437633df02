// Which programs a user sees and may change, and the filters of the two
// catalog lists (the catalog screen's search and the administrators' form).
import { fieldText, withoutAccents } from "../core";
import type { TourRecord, TourType } from "../core";

/** Only administrators create, edit, duplicate and delete programs. */
export function canEditPrograms(role: string): boolean {
  return role === "admin";
}

/** The programs offered in quotes and to sellers: the active ones, in stored order. */
export function activePrograms<T extends Pick<TourRecord, "active">>(programs: readonly T[]): T[] {
  return programs.filter((p) => p.active === true);
}

/** The programs a role sees in the catalog: administrators all, everyone else the active ones. */
export function programsForRole<T extends Pick<TourRecord, "active">>(programs: readonly T[], role: string): T[] {
  return canEditPrograms(role) ? programs.slice() : activePrograms(programs);
}

function searchForm(text: string): string {
  return withoutAccents(text).trim().toLowerCase();
}

/**
 * The catalog screen's list: the role's programs whose name, description and
 * itinerary (joined by spaces) contain the query, accents and letter case ignored.
 */
export function searchPrograms<T extends Pick<TourRecord, "active" | "name" | "description" | "itineraryES">>(
  programs: readonly T[],
  query: string,
  role: string,
): T[] {
  const q = searchForm(query);
  return programsForRole(programs, role).filter((p) =>
    searchForm([p.name, p.description, p.itineraryES].map(fieldText).join(" ")).includes(q),
  );
}

/** Program types in the order of the type filter. */
export const TOUR_TYPES: readonly TourType[] = ["Cultural", "Aventura", "Naturaleza", "Luxury", "Clásico"];

/** State filter of the administrators' form: "Todos", "Solo activos", "Solo inactivos". */
export type ProgramStateFilter = "todos" | "activos" | "inactivos";

export interface AdvancedProgramFilters {
  /** One of `TOUR_TYPES`, or "" for every type. */
  type: string;
  state: ProgramStateFilter;
  /** The application's global search text. */
  search: string;
}

export const noAdvancedFilters: AdvancedProgramFilters = { type: "", state: "todos", search: "" };

/** The administrators' list: by type, by state, and by name or type containing the search (letter case ignored). */
export function filterAdvancedPrograms<T extends Pick<TourRecord, "active" | "name" | "type">>(
  programs: readonly T[],
  filters: AdvancedProgramFilters,
): T[] {
  const q = filters.search.trim().toLowerCase();
  return programs.filter((p) => {
    if (filters.type && p.type !== filters.type) return false;
    if (filters.state === "activos" && !p.active) return false;
    if (filters.state === "inactivos" && p.active) return false;
    if (!q) return true;
    return fieldText(p.name).toLowerCase().includes(q) || fieldText(p.type).toLowerCase().includes(q);
  });
}
