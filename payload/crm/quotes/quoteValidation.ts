// The checks a quote version passes before it is saved, first failure wins.
// Items are named by their 1-based position in entry order.
import { addDays, isCurrency, isRealDate, todayLima } from "../core";
import { MAX_TRIP_DAYS } from "./catalog";
import { quoteTotalCents, QUOTE_ITEM_KINDS } from "./quoteValues";
import type { QuoteItem, QuoteVersion } from "./types";

export const QUOTE_LIMITS = {
  title: 150,
  people: 999,
  items: 60,
  itemTitle: 180,
  itemDetail: 5_000,
  condition: 1_000,
  /** Highest group total, in cents. */
  totalCents: 99_999_999_999,
  firstDate: "1900-01-01",
  lastDate: "2200-12-31",
} as const;

export const QUOTE_MESSAGES = {
  title: "Escribe un destino o nombre para el viaje.",
  validity: "La vigencia debe estar entre hoy y el inicio del viaje.",
  people: "Revisa el número de viajeros.",
  currency: "Elige soles o dólares para la propuesta.",
  items: "Agrega entre 1 y 60 servicios.",
  item: (n: number) => `Revisa el servicio ${n}.`,
  itemDays: (n: number) => `Revisa los días del servicio ${n}.`,
  itemTime: (n: number) => `Revisa la hora del servicio ${n}.`,
  itemPrice: (n: number) => `Revisa la tarifa del servicio ${n}.`,
  total: "Ingresa un precio total mayor a cero y menor a 1 000 millones.",
  conditions: "Máximo 1 000 caracteres por condición.",
} as const;

/** A real calendar date from 1900-01-01 to 2200-12-31. */
export function isAcceptableDate(date: unknown): boolean {
  return isRealDate(date) && date >= QUOTE_LIMITS.firstDate && date <= QUOTE_LIMITS.lastDate;
}

const clockTime = /^(?:[01]\d|2[0-3]):[0-5]\d$/;

/** Length of an optional text; a value that is not text never fits. */
function textLength(value: unknown): number {
  if (value === undefined || value === null) return 0;
  return typeof value === "string" ? value.length : Infinity;
}

function isTitle(value: unknown, max: number): boolean {
  if (typeof value !== "string") return false;
  const title = value.trim();
  return title !== "" && title.length <= max;
}

function itemMessage(item: QuoteItem, n: number, start: string): string {
  if (typeof item !== "object" || item === null) return QUOTE_MESSAGES.item(n);
  if (
    !isTitle(item.title, QUOTE_LIMITS.itemTitle) ||
    textLength(item.detail) > QUOTE_LIMITS.itemDetail ||
    !QUOTE_ITEM_KINDS.includes(item.kind)
  ) {
    return QUOTE_MESSAGES.item(n);
  }
  const { day, until } = item;
  if (
    !Number.isInteger(day) ||
    !Number.isInteger(until) ||
    day < 1 ||
    until < day ||
    until > MAX_TRIP_DAYS ||
    !isAcceptableDate(addDays(start, until - 1))
  ) {
    return QUOTE_MESSAGES.itemDays(n);
  }
  if (typeof item.time !== "string" || (item.time !== "" && !clockTime.test(item.time))) return QUOTE_MESSAGES.itemTime(n);
  if (!Number.isSafeInteger(item.price) || item.price < 0) return QUOTE_MESSAGES.itemPrice(n);
  return "";
}

/** The first failing message for a version, or "" when it may be saved; `today` is the Lima date. */
export function validateQuote(version: QuoteVersion, today: string = todayLima()): string {
  if (!isTitle(version.title, QUOTE_LIMITS.title)) return QUOTE_MESSAGES.title;

  const { start, valid } = version;
  if (!isAcceptableDate(start) || !isAcceptableDate(valid) || valid > start || valid < today) {
    return QUOTE_MESSAGES.validity;
  }

  if (!Number.isInteger(version.people) || version.people < 1 || version.people > QUOTE_LIMITS.people) {
    return QUOTE_MESSAGES.people;
  }
  // Every price, the lead's value and its collections are read in this currency.
  if (!isCurrency(version.currency)) return QUOTE_MESSAGES.currency;

  const items = version.items;
  if (!Array.isArray(items) || items.length < 1 || items.length > QUOTE_LIMITS.items) return QUOTE_MESSAGES.items;
  for (let i = 0; i < items.length; i++) {
    const message = itemMessage(items[i], i + 1, start);
    if (message) return message;
  }

  const total = quoteTotalCents(version);
  if (!(total > 0) || total > QUOTE_LIMITS.totalCents) return QUOTE_MESSAGES.total;

  if (
    textLength(version.includes) > QUOTE_LIMITS.condition ||
    textLength(version.excludes) > QUOTE_LIMITS.condition ||
    textLength(version.terms) > QUOTE_LIMITS.condition
  ) {
    return QUOTE_MESSAGES.conditions;
  }
  return "";
}
