// The departures of the coming days that the widget lists: this week's, or the next seven days'.
import type { SalidaRecord } from "../core";
import { addDays, compareText, todayLima } from "../core";

/** The Monday of the week a date lies in (a Sunday's week began six days earlier). */
export function mondayOf(date: string): string {
  const weekday = new Date(date + "T12:00:00Z").getUTCDay();
  return addDays(date, -((weekday + 6) % 7));
}

/** Departures dated from `from` to `to` (both included) that are not "Cancelada", by date, ties in stored order. */
function datedBetween(departures: readonly SalidaRecord[], from: string, to: string): SalidaRecord[] {
  return departures
    .filter((d) => d.status !== "Cancelada" && typeof d.departureDate === "string" && d.departureDate >= from && d.departureDate <= to)
    .sort((a, b) => compareText(a.departureDate, b.departureDate));
}

/** This week's departures, Monday to Sunday of today's week (Lima), cancelled ones left out. */
export function weekDepartures(departures: readonly SalidaRecord[], today: string = todayLima()): SalidaRecord[] {
  const monday = mondayOf(today);
  return datedBetween(departures, monday, addDays(monday, 6));
}

/** Departures from today to today + 7 days (both included), cancelled ones left out. */
export function nextDaysDepartures(departures: readonly SalidaRecord[], today: string = todayLima()): SalidaRecord[] {
  return datedBetween(departures, today, addDays(today, 7));
}

/** What the widget lists: this week's departures, else the next seven days' under their own title. */
export function widgetDepartures(departures: readonly SalidaRecord[], today: string = todayLima()): { title: string; list: SalidaRecord[] } {
  const week = weekDepartures(departures, today);
  if (week.length > 0) return { title: "Salidas esta semana", list: week };
  return { title: "Próximos 7 días", list: nextDaysDepartures(departures, today) };
}
