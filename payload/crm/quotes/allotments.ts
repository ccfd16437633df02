// Supplier allotments shared by every trip file: "stock" records a block of capacity (seats,
// rooms, tickets, places on a day), "allocate" holds some of its units for one booked trip or
// releases them. The allotment's `rev` guards the holds against a card drawn on older data.
import type { AgencySnapshot, AllotmentRecord, AllotmentUnit, DateText, LeadRecord } from "../core";
import { fieldText, formatDate, isRealDate, latestQuote, newId, todayLima } from "../core";
import type { CommandResult } from "../core/app";
import { quoteEndDate } from "./quoteValues";
import { allotmentShare, departureReturnDate, type AllotmentShare } from "./tripFileExtras";
import { replaceLead, withTripNote } from "./tripNotes";

export const ALLOTMENT_UNITS: readonly AllotmentUnit[] = ["Asientos", "Habitaciones", "Entradas", "Plazas"];

export const ALLOTMENT_LIMITS = { provider: 100, service: 120, contact: 100, capacity: 9_999 } as const;

export const ALLOTMENT_MESSAGES = {
  stock: "Revisa proveedor, servicio, fecha y capacidad.",
  duplicate: "Ya existe ese servicio para la fecha.",
  stale: "Los cupos cambiaron. Vuelve a abrir el expediente.",
  units: "Comprueba los cupos disponibles.",
  dates: "El servicio debe estar dentro de las fechas del viaje.",
} as const;

/** The last date a stock may be for. */
const LAST_STOCK_DATE = "2200-12-31";

export interface StockFields {
  provider: string;
  service: string;
  contact: string;
  date: DateText;
  capacity: number;
  unit: string;
}

/** Appends a block of supplier capacity, unless it is invalid or already recorded for that date. */
export function applyStock(snapshot: AgencySnapshot, stock: Partial<StockFields> | undefined, today: DateText = todayLima()): CommandResult {
  const provider = fieldText(stock?.provider).trim();
  const service = fieldText(stock?.service).trim();
  const contact = fieldText(stock?.contact).trim();
  const date = fieldText(stock?.date).trim();
  const capacity = stock?.capacity;
  const unit = stock?.unit as AllotmentUnit;
  const valid =
    provider.length >= 1 &&
    provider.length <= ALLOTMENT_LIMITS.provider &&
    service.length >= 1 &&
    service.length <= ALLOTMENT_LIMITS.service &&
    contact.length <= ALLOTMENT_LIMITS.contact &&
    ALLOTMENT_UNITS.includes(unit) &&
    typeof capacity === "number" &&
    Number.isInteger(capacity) &&
    capacity >= 1 &&
    capacity <= ALLOTMENT_LIMITS.capacity &&
    isRealDate(date) &&
    date >= today &&
    date <= LAST_STOCK_DATE;
  if (!valid) return { error: ALLOTMENT_MESSAGES.stock };

  const same = (a: AllotmentRecord) =>
    a.date === date && fieldText(a.provider).trim().toLowerCase() === provider.toLowerCase() && fieldText(a.service).trim().toLowerCase() === service.toLowerCase();
  if (snapshot.allotments.some(same)) return { error: ALLOTMENT_MESSAGES.duplicate };

  const allotment: AllotmentRecord = { id: newId(), provider, service, contact, date, capacity, unit, holds: [], rev: 1 };
  return { snapshot: { ...snapshot, allotments: [...snapshot.allotments, allotment] } };
}

/**
 * The last day of the lead's trip: its departure's return date, else the last day of its latest
 * version, else its travel date.
 */
export function lastTripDay(snapshot: Pick<AgencySnapshot, "salidas">, lead: LeadRecord): DateText | undefined {
  const returnDate = departureReturnDate(snapshot, lead);
  if (returnDate) return returnDate;
  const version = latestQuote(lead);
  const end = version ? quoteEndDate(version) : "";
  return end || lead.travelDate || undefined;
}

/** Whether units of an allotment on `date` may be held for the trip: from the travel date to its last day, not in the past. */
export function withinTripDates(date: DateText, lead: Pick<LeadRecord, "travelDate">, lastDay: DateText | undefined, today: DateText): boolean {
  const travel = lead.travelDate;
  return Boolean(travel) && Boolean(lastDay) && date >= today && date >= travel! && date <= lastDay!;
}

export interface AllocateFields {
  id: string;
  units: number;
  rev: number;
}

/** Holds `units` of the allotment for the lead (0 releases its hold), against the card's `rev`. */
export function applyAllocate(
  snapshot: AgencySnapshot,
  lead: LeadRecord,
  fields: Partial<AllocateFields>,
  userName: string,
  today: DateText = todayLima(),
): CommandResult {
  const allotment = snapshot.allotments.find((a) => a.id === fields.id);
  if (!allotment || allotment.rev !== fields.rev) return { error: ALLOTMENT_MESSAGES.stale };

  const { left, mine } = allotmentShare(allotment, lead.id);
  const units = fields.units;
  if (typeof units !== "number" || !Number.isInteger(units) || units < 0 || units > left + mine || units === mine) {
    return { error: ALLOTMENT_MESSAGES.units };
  }
  if (units > 0 && !withinTripDates(allotment.date, lead, lastTripDay(snapshot, lead), today)) {
    return { error: ALLOTMENT_MESSAGES.dates };
  }

  const holds = allotment.holds.filter((h) => h.id !== lead.id);
  if (units > 0) holds.push({ id: lead.id, units });
  const changed: AllotmentRecord = { ...allotment, holds, rev: allotment.rev + 1 };
  const noted = withTripNote(lead, `Cupos · ${allotment.service} · ${units}`, userName);
  return { snapshot: replaceLead({ ...snapshot, allotments: snapshot.allotments.map((a) => (a.id === allotment.id ? changed : a)) }, noted) };
}

/** Whether a card matches the filter: its provider, service, date and written date, joined. */
export function allotmentMatches(slot: Pick<AllotmentShare, "provider" | "service" | "date">, filter: string): boolean {
  const needle = filter.trim().toLowerCase();
  if (!needle) return true;
  return [slot.provider, slot.service, slot.date, formatDate(slot.date)].join(" ").toLowerCase().includes(needle);
}

/** The quantity a card offers first: what the trip holds, else one room or one unit per traveller. */
export function initialUnits(slot: Pick<AllotmentShare, "left" | "mine" | "unit">, lead: Pick<LeadRecord, "numPassengers">): number {
  if (slot.mine > 0) return slot.mine;
  return Math.min(slot.left, slot.unit === "Habitaciones" ? 1 : Math.max(1, Number(lead.numPassengers) || 1));
}
