// Money: amounts in units (decimal numbers), integer cents, and converted
// amounts with two decimals. Soles per US dollar are 3.75 unless a movement
// stores its own `exchange_rate`.
import type { Currency } from "./types";

/** Soles per US dollar when a record stores no rate of its own. */
export const SOLES_PER_DOLLAR = 3.75;

/** The two currencies, soles first as in every currency select. */
export const currencies: readonly Currency[] = ["PEN", "USD"];

export function isCurrency(value: unknown): value is Currency {
  return value === "PEN" || value === "USD";
}

/**
 * Rounds to the nearest integer after removing binary noise, so that values
 * such as 1.005 × 100 (100.49999…) round as their decimal text reads.
 * Halves round up (towards +∞).
 */
function roundDecimal(x: number): number {
  return Math.round(Number(x.toPrecision(15)));
}

/** Units → integer cents (units × 100, rounded); 0 for a value that is not a finite number. */
export function unitsToCents(units: number): number {
  if (typeof units !== "number" || !Number.isFinite(units)) return 0;
  return roundDecimal(units * 100) + 0;
}

/** Integer cents → units. */
export function centsToUnits(cents: number): number {
  return cents / 100;
}

/** A number rounded to two decimals, halves up. */
export function roundTwoDecimals(x: number): number {
  if (!Number.isFinite(x)) return 0;
  return roundDecimal(x * 100) / 100 + 0;
}

/** The movement's stored rate when it is a positive number, else 3.75. */
export function exchangeRateOf(record: { exchange_rate?: unknown } | null | undefined): number {
  const rate = record?.exchange_rate;
  return typeof rate === "number" && Number.isFinite(rate) && rate > 0 ? rate : SOLES_PER_DOLLAR;
}

/** An amount in units converted between currencies, unrounded. */
export function convertUnits(amount: number, from: Currency, to: Currency, rate: number = SOLES_PER_DOLLAR): number {
  if (from === to) return amount;
  return to === "USD" ? amount / rate : amount * rate;
}

/** An amount in units converted between currencies, rounded to two decimals. */
export function convertAmount(amount: number, from: Currency, to: Currency, rate: number = SOLES_PER_DOLLAR): number {
  return roundTwoDecimals(convertUnits(amount, from, to, rate));
}

/** Integer cents converted between currencies, rounded to whole cents. */
export function convertCents(cents: number, from: Currency, to: Currency, rate: number = SOLES_PER_DOLLAR): number {
  if (from === to) return cents;
  return roundDecimal(convertUnits(cents, from, to, rate)) + 0;
}

/** An amount in dollars: itself for "USD", divided by the rate for soles (unrounded). */
export function inDollars(amount: number, currency: string, rate: number = SOLES_PER_DOLLAR): number {
  return currency === "PEN" ? amount / rate : amount;
}

/** The two converted amounts a movement stores: dollars and soles, two decimals each. */
export function convertedAmounts(
  amount: number,
  currency: Currency,
  rate: number = SOLES_PER_DOLLAR,
): { amount_usd: number; amount_pen: number } {
  return {
    amount_usd: convertAmount(amount, currency, "USD", rate),
    amount_pen: convertAmount(amount, currency, "PEN", rate),
  };
}

// Made on first use: the first number format of a page loads the browser's locale data,
// which the first screen does not need.
let moneyNumber: Intl.NumberFormat | null = null;

/** "S/ 1,234.50" for soles, "US$ 1,234.50" for any other currency (dollars by default). */
export function formatMoney(amount: number, currency: string = "USD"): string {
  const value = typeof amount === "number" && Number.isFinite(amount) ? amount : 0;
  moneyNumber ??= new Intl.NumberFormat("es-PE", { minimumFractionDigits: 2, maximumFractionDigits: 2 });
  const text = moneyNumber.format(value === 0 ? 0 : value);
  return (currency === "PEN" ? "S/ " : "US$ ") + (text === "-0.00" ? "0.00" : text);
}

/** formatMoney of an amount given in integer cents. */
export function formatMoneyCents(cents: number, currency: string = "USD"): string {
  return formatMoney(cents / 100, currency);
}

const moneyText = /^(\d{1,9})(?:[.,](\d{1,2}))?$/;

/**
 * Integer cents of a typed amount: 1 to 9 digits, optionally "." or "," and
 * 1 or 2 decimals, spaces around ignored. −1 for anything else.
 */
export function parseMoneyCents(text: string): number {
  if (typeof text !== "string") return -1;
  const match = moneyText.exec(text.trim());
  if (!match) return -1;
  const whole = Number(match[1]);
  const fraction = match[2] === undefined ? 0 : Number(match[2].padEnd(2, "0"));
  return whole * 100 + fraction;
}
