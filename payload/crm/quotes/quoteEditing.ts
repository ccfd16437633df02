// What the quote editor does to its draft, one change at a time, and the
// small texts it shows for it. Every function returns a new draft.
import type { Currency, TourRecord } from "../core";
import { formatMoneyCents } from "../core";
import { programPrice } from "./catalog";
import { itemAmountCents, lastQuoteDay, newQuoteItem } from "./quoteValues";
import type { QuoteItem, QuoteVersion } from "./types";

export const QUOTE_QUESTIONS = {
  replaceWithProgram: "¿Reemplazar el itinerario y sus tarifas por este programa?",
  changeCurrency: "Al cambiar de moneda se reinician los precios. ¿Continuar?",
  discardChanges: "¿Descartar los cambios del itinerario?",
  useAssistantDraft: "¿Reemplazar los servicios del borrador? Puedes editarlos antes de guardar.",
  confirmBooking: "¿Confirmar esta versión y crear los servicios pendientes?",
} as const;

/** A new start; the offer's last day is lowered to it when it now lies after the start. */
export function withQuoteStart(version: QuoteVersion, start: string): QuoteVersion {
  const valid = start && version.valid && start < version.valid ? start : version.valid;
  return { ...version, start, valid };
}

/** Whether any line has a price above 0 (changing the currency asks first). */
export function hasPricedItem(version: Pick<QuoteVersion, "items">): boolean {
  return version.items.some((item) => item.price > 0);
}

/** Another currency: every line's price starts again from 0. */
export function withQuoteCurrency(version: QuoteVersion, currency: Currency): QuoteVersion {
  if (currency === version.currency) return version;
  return { ...version, currency, items: version.items.map((item) => ({ ...item, price: 0 })) };
}

/** Whether any line has a title or a price (applying a program asks first). */
export function hasItemContent(version: Pick<QuoteVersion, "items">): boolean {
  return version.items.some((item) => item.title.trim() !== "" || item.price !== 0);
}

/**
 * The alert shown instead of applying a program that has no price in the
 * draft's currency; "" when it may be applied.
 */
export function programPickError(program: Pick<TourRecord, "pricePEN" | "priceUSD">, currency: Currency): string {
  return programPrice(program, currency) > 0
    ? ""
    : `Falta la tarifa en ${currency}. Revisa la moneda o completa el precio en el catálogo.`;
}

/** A new first day: a one-day line moves its last day with it; a longer one keeps its end unless the start passes it. */
export function withItemStartDay(item: QuoteItem, day: number): QuoteItem {
  const until = item.day === item.until ? day : Math.max(item.until, day);
  return { ...item, day, until };
}

/** "Otro servicio": a new line on the last day reached so far (day 1 when there is none). */
export function addServiceItem(version: QuoteVersion): QuoteVersion {
  return { ...version, items: [...version.items, newQuoteItem(Math.max(1, lastQuoteDay(version.items)))] };
}

/** "Agregar día": a new line on the day after the last day reached so far. */
export function addDayItem(version: QuoteVersion): QuoteVersion {
  return { ...version, items: [...version.items, newQuoteItem(lastQuoteDay(version.items) + 1)] };
}

/** "1 viajero" or "{n} viajeros". */
export function travellersLabel(people: number): string {
  return people === 1 ? "1 viajero" : `${people} viajeros`;
}

/** The amount shown beside a line: "Revisar precio" (unreadable), "Incluido" (0) or the line's amount. */
export function itemAmountLabel(item: Pick<QuoteItem, "price" | "perPerson">, people: number, currency: Currency): string {
  if (item.price < 0) return "Revisar precio";
  if (item.price === 0) return "Incluido";
  return formatMoneyCents(itemAmountCents(item, people), currency);
}
