// Values derived from a quote version, never stored: the amount of a line,
// the group total, the last day of the trip and the lines in day order.
import { addDays } from "../core";
import type { QuoteItem, QuoteItemKind, QuoteVersion } from "./types";

/** Service kinds in the order of the selectors. */
export const QUOTE_ITEM_KINDS: readonly QuoteItemKind[] = ["Tour", "Hotel", "Vuelo", "Paquete"];

/** The line's amount in cents: its price per traveller times the travellers, or its group price. */
export function itemAmountCents(item: Pick<QuoteItem, "price" | "perPerson">, people: number): number {
  return item.perPerson ? item.price * people : item.price;
}

/** The group total in cents of every line of the version. */
export function quoteTotalCents(version: Pick<QuoteVersion, "items" | "people">): number {
  return version.items.reduce((total, item) => total + itemAmountCents(item, version.people), 0);
}

/** The largest last day of the lines, 0 when there is none. */
export function lastQuoteDay(items: readonly Pick<QuoteItem, "until">[]): number {
  return items.reduce((last, item) => (Number.isFinite(item.until) && item.until > last ? item.until : last), 0);
}

/** The trip's last date: the start plus the largest last day minus one (at least the start). */
export function quoteEndDate(version: Pick<QuoteVersion, "start" | "items">): string {
  return addDays(version.start, Math.max(1, lastQuoteDay(version.items)) - 1);
}

/** The lines by day, then by time as text (no time first); equal keys keep entry order. */
export function sortedItems(version: Pick<QuoteVersion, "items">): QuoteItem[] {
  const day = (item: QuoteItem) => (Number.isFinite(item.day) ? item.day : Infinity);
  return version.items
    .map((item, index) => ({ item, index }))
    .sort((a, b) => {
      if (day(a.item) !== day(b.item)) return day(a.item) < day(b.item) ? -1 : 1;
      if (a.item.time !== b.item.time) return a.item.time < b.item.time ? -1 : 1;
      return a.index - b.index;
    })
    .map(({ item }) => item);
}

/** An empty "Tour" line for one day, priced per person at 0. */
export function newQuoteItem(day = 1): QuoteItem {
  return { kind: "Tour", time: "", title: "", detail: "", day, until: day, price: 0, perPerson: true };
}
