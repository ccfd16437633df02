// Filtering the lead lists of "Ventas" and "Clientes", the date shortcuts and the pipeline value.
import type { LeadRecord, TourRecord } from "../core";
import { addDays, fieldText, inDollars, latestQuote, openStages } from "../core";
import type { LeadFilters } from "../core/app";

/** The date the "Desde"/"Hasta" bounds compare: travel date, else creation day, else "". */
export function leadFilterDate(lead: Pick<LeadRecord, "travelDate" | "createdAt">): string {
  return lead.travelDate || (lead.createdAt ? lead.createdAt.slice(0, 10) : "");
}

function matchesSearch(lead: LeadRecord, q: string): boolean {
  return (
    fieldText(lead.name).toLowerCase().includes(q) ||
    fieldText(lead.email).toLowerCase().includes(q) ||
    fieldText(lead.phone).includes(q) ||
    fieldText(lead.notes).toLowerCase().includes(q) ||
    (lead.tags ?? []).some((t) => fieldText(t).toLowerCase().includes(q))
  );
}

/** The role's leads, in their order, that pass the search text and every filter that is set. */
export function filterLeads(leads: readonly LeadRecord[], search: string, filters: Partial<LeadFilters>): LeadRecord[] {
  const q = search.toLowerCase();
  return leads.filter((lead) => {
    if (q && !matchesSearch(lead, q)) return false;
    if (filters.tag && !(lead.tags ?? []).includes(filters.tag)) return false;
    if (filters.stage && lead.stage !== filters.stage) return false;
    if (filters.origin && lead.origin !== filters.origin) return false;
    if (filters.from || filters.to) {
      const date = leadFilterDate(lead);
      if (!date) return false;
      if (filters.from && date < filters.from) return false;
      if (filters.to && date > filters.to) return false;
    }
    return true;
  });
}

export type DateShortcut = "hoy" | "semana" | "mes" | "mes_anterior" | "limpiar";

export const dateShortcuts: readonly { key: DateShortcut; label: string }[] = [
  { key: "hoy", label: "Hoy" },
  { key: "semana", label: "Esta semana" },
  { key: "mes", label: "Mes actual" },
  { key: "mes_anterior", label: "Mes anterior" },
  { key: "limpiar", label: "Limpiar fechas" },
];

/** The from/to range a shortcut selects, for today's Lima date. */
export function dateShortcutRange(shortcut: DateShortcut, today: string): { from: string; to: string } {
  switch (shortcut) {
    case "hoy":
      return { from: today, to: today };
    case "semana": {
      const weekday = new Date(today + "T12:00:00Z").getUTCDay();
      return { from: addDays(today, -((weekday + 6) % 7)), to: today };
    }
    case "mes":
      return { from: today.slice(0, 8) + "01", to: today };
    case "mes_anterior": {
      const last = addDays(today.slice(0, 8) + "01", -1);
      return { from: last.slice(0, 8) + "01", to: last };
    }
    case "limpiar":
      return { from: "", to: "" };
  }
}

/** Dollar value of the leads still being worked. */
export function openPipelineUsd(leads: readonly LeadRecord[]): number {
  let total = 0;
  for (const lead of leads) {
    if (!(openStages as readonly string[]).includes(lead.stage)) continue;
    total += inDollars(Number(lead.value) || 0, lead.currency);
  }
  return total;
}

/** The name a screen shows for a lead: as stored, or "Sin nombre" when it is blank (imported data). */
export function leadDisplayName(lead: Pick<LeadRecord, "name">): string {
  const name = fieldText(lead.name);
  return name.trim() ? name : "Sin nombre";
}

/** The title a lead card shows: latest quote title, else catalog program name, else "—". */
export function leadProgramTitle(lead: LeadRecord, tours: readonly TourRecord[]): string {
  const quote = latestQuote(lead);
  if (quote?.title) return quote.title;
  const tour = lead.tourId ? tours.find((t) => t.id === lead.tourId) : undefined;
  return tour?.name || "—";
}

/** Name of the lead's catalog program, or "—". */
export function leadTourName(lead: LeadRecord, tours: readonly TourRecord[]): string {
  const tour = lead.tourId ? tours.find((t) => t.id === lead.tourId) : undefined;
  return tour?.name || "—";
}
