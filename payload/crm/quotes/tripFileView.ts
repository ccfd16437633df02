// What the trip-file list and screen show of a lead: its tabs for a role, the tab it opens on,
// the figures of its header, its row in the list and the list's filters.
import type { AgencySnapshot, LeadRecord, PagoRecord, TourRecord } from "../core";
import { fieldText, fileReference, formatDate, formatMoneyCents, isBooked, latestQuote, unitsToCents } from "../core";
import { paidCents } from "./payments";
import { pendingNotices, versionCount, type PendingNotice } from "./tripNotices";
import { handlesTripMoney, sellsTrips } from "./tripRoles";

export const TRIP_TABS = ["Plan", "Notificaciones", "WhatsApp", "Portal", "Cupos", "Cobros y facturas", "Rentabilidad"] as const;
export type TripTab = (typeof TRIP_TABS)[number];

const sellers = sellsTrips;
const finance = handlesTripMoney;

/** The tabs a role sees on a lead's trip file, in their order. */
export function tripFileTabs(role: string, lead: Pick<LeadRecord, "stage">): TripTab[] {
  const booked = isBooked(lead);
  const shown: Record<TripTab, boolean> = {
    Plan: true,
    Notificaciones: role !== "operaciones",
    WhatsApp: sellers(role),
    Portal: sellers(role) && booked,
    Cupos: role !== "finanzas",
    "Cobros y facturas": finance(role) && booked,
    Rentabilidad: finance(role) && booked,
  };
  return TRIP_TABS.filter((tab) => shown[tab]);
}

/** The tab a trip file opens on: the one asked for, else "Cobros y facturas" for finance, else "Plan". */
export function initialTripTab(role: string, requested?: string): string {
  if (requested) return requested;
  return role === "finanzas" ? "Cobros y facturas" : "Plan";
}

/**
 * Whose content the screen shows for the current tab name: the tab itself when the role sees
 * it on this lead; otherwise "Cobros y facturas" for administrators and finance on a booked
 * lead, and nothing (null) for everybody else.
 */
export function tripTabContent(tab: string, role: string, lead: Pick<LeadRecord, "stage">): TripTab | null {
  const tabs = tripFileTabs(role, lead);
  if ((tabs as string[]).includes(tab)) return tab as TripTab;
  return finance(role) && isBooked(lead) ? "Cobros y facturas" : null;
}

/** "Confirmada" (booked), "Perdida" (lost) or "Por confirmar". */
export function reservationLabel(lead: Pick<LeadRecord, "stage">): string {
  if (isBooked(lead)) return "Confirmada";
  return lead.stage === "perdido" ? "Perdida" : "Por confirmar";
}

/**
 * "Sin reserva" before booking; for a booked lead "Cobrado" when the value is set and nothing
 * is left to collect, "Parcial · {balance} por cobrar" once something was collected, else "Pendiente".
 */
export function paymentLabel(lead: LeadRecord, movements: readonly PagoRecord[]): string {
  if (!isBooked(lead)) return "Sin reserva";
  const value = Number(lead.value);
  const valueCents = Number.isFinite(value) ? unitsToCents(value) : 0;
  const paid = paidCents(lead, movements);
  const balance = valueCents - paid;
  if (valueCents > 0 && balance <= 0) return "Cobrado";
  if (paid > 0) return `Parcial · ${formatMoneyCents(balance, lead.currency)} por cobrar`;
  return "Pendiente";
}

/** The program title of a lead: its latest version's title, else its catalog program's name, else "". */
export function tripProgramTitle(lead: LeadRecord, tours: readonly Pick<TourRecord, "id" | "name">[]): string {
  const quote = latestQuote(lead);
  if (quote && fieldText(quote.title)) return quote.title;
  const tour = lead.tourId ? tours.find((t) => t.id === lead.tourId) : undefined;
  return tour ? fieldText(tour.name) : "";
}

export type TripListFilter = "" | "Por cotizar" | "Cotizaciones" | "Reservas" | "Con avisos";

/** The filters a role is offered ("" is "Todos"). */
export function tripListFilters(role: string): TripListFilter[] {
  const list: TripListFilter[] = [""];
  if (sellers(role)) list.push("Por cotizar", "Cotizaciones");
  list.push("Reservas");
  if (role !== "operaciones") list.push("Con avisos");
  return list;
}

export interface TripFileRow {
  lead: LeadRecord;
  /** Program title or "Viaje a medida", then " · " and the travel date. */
  trip: string;
  /** "Reserva confirmada", "Perdida", "Cotización v{n}" or "Consulta". */
  state: string;
  /** "Aviso · {date}" of the earliest pending notice, or "". */
  notice: string;
  /** The file reference (operations), else the value or "Por cotizar". */
  figure: string;
  hasNotice: boolean;
}

function rowState(lead: LeadRecord): string {
  if (isBooked(lead)) return "Reserva confirmada";
  if (lead.stage === "perdido") return "Perdida";
  const n = versionCount(lead);
  return n > 0 ? `Cotización v${n}` : "Consulta";
}

function rowFigure(lead: LeadRecord, role: string): string {
  if (role === "operaciones") return fileReference(lead);
  const value = Number(lead.value);
  return Number.isFinite(value) && value > 0 ? formatMoneyCents(unitsToCents(value), lead.currency) : "Por cotizar";
}

function matchesFilter(lead: LeadRecord, filter: TripListFilter, pending: ReadonlySet<string>): boolean {
  const booked = isBooked(lead);
  switch (filter) {
    case "Por cotizar":
      return !booked && versionCount(lead) === 0 && lead.stage !== "perdido";
    case "Cotizaciones":
      return !booked && versionCount(lead) > 0;
    case "Reservas":
      return booked;
    case "Con avisos":
      return pending.has(lead.id);
    default:
      return true;
  }
}

/**
 * The rows of the trip-file list: the role's leads that pass the filter and whose name, e-mail,
 * phone, file reference or program title contains the search (letter case ignored), newest first.
 */
export function tripFileRows(
  snapshot: Pick<AgencySnapshot, "tours">,
  leads: readonly LeadRecord[],
  role: string,
  filter: TripListFilter,
  search: string,
): TripFileRow[] {
  const noticesShown = role !== "operaciones";
  const pending = noticesShown ? pendingNotices(leads) : [];
  const firstNotice = new Map<string, PendingNotice>();
  for (const p of pending) if (!firstNotice.has(p.lead.id)) firstNotice.set(p.lead.id, p);
  const pendingIds = new Set(firstNotice.keys());
  const needle = search.trim().toLowerCase();
  return leads
    .filter((lead) => matchesFilter(lead, filter, pendingIds))
    .map((lead) => ({ lead, title: tripProgramTitle(lead, snapshot.tours) }))
    .filter(({ lead, title }) => {
      if (!needle) return true;
      return [lead.name, lead.email, lead.phone, fileReference(lead), title].some((text) => fieldText(text).toLowerCase().includes(needle));
    })
    .sort((a, b) => (fieldText(a.lead.createdAt) < fieldText(b.lead.createdAt) ? 1 : fieldText(a.lead.createdAt) > fieldText(b.lead.createdAt) ? -1 : 0))
    .map(({ lead, title }) => {
      const notice = firstNotice.get(lead.id);
      return {
        lead,
        trip: `${title || "Viaje a medida"} · ${formatDate(lead.travelDate)}`,
        state: rowState(lead),
        notice: notice ? `Aviso · ${formatDate(notice.notice.date)}` : "",
        figure: rowFigure(lead, role),
        hasNotice: Boolean(notice),
      };
    });
}

/**
 * Whether the header warns that the program of the enquiry changed: the lead came from a
 * campaign that recorded the program's version, has no version yet, and its program is gone
 * or has another version now.
 */
export function programChangedSinceEnquiry(lead: LeadRecord, tours: readonly Pick<TourRecord, "id" | "version">[], mayQuote: boolean): boolean {
  const recorded = lead.acquisition?.version;
  if (!mayQuote || recorded === undefined || recorded === null || latestQuote(lead)) return false;
  const program = lead.tourId ? tours.find((t) => t.id === lead.tourId) : undefined;
  return !program || program.version !== recorded;
}
