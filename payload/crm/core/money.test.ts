import { describe, expect, it } from "vitest";
import {
  SOLES_PER_DOLLAR,
  convertAmount,
  convertCents,
  convertedAmounts,
  exchangeRateOf,
  formatMoney,
  formatMoneyCents,
  inDollars,
  parseMoneyCents,
  roundTwoDecimals,
  unitsToCents,
} from "./money";

describe("parseMoneyCents", () => {
  it.each([
    ["12,5", 1250],
    [" 7 ", 700],
    ["0", 0],
    ["12.34", 1234],
    ["1,05", 105],
    ["999999999.99", 99999999999],
    ["1.005", -1],
    ["1234567890", -1],
    ["", -1],
    ["   ", -1],
    ["-5", -1],
    ["1,234.50", -1],
    ["12.", -1],
    [".5", -1],
    ["1e3", -1],
    ["S/ 10", -1],
  ])("parseMoneyCents(%j) = %s", (text, cents) => {
    expect(parseMoneyCents(text)).toBe(cents);
  });
});

describe("formatMoney", () => {
  it.each([
    [1234.5, "PEN", "S/ 1,234.50"],
    [1234.5, "USD", "US$ 1,234.50"],
    [1234.5, undefined, "US$ 1,234.50"],
    [0, "PEN", "S/ 0.00"],
    [-0, "PEN", "S/ 0.00"],
    [1234567.891, "USD", "US$ 1,234,567.89"],
    [26.666, "USD", "US$ 26.67"],
    [-15, "PEN", "S/ -15.00"],
    [Number.NaN, "PEN", "S/ 0.00"],
  ])("formatMoney(%s, %s) = %j", (amount, currency, text) => {
    expect(formatMoney(amount, currency)).toBe(text);
  });

  it("formats cents as units", () => {
    expect(formatMoneyCents(83000, "PEN")).toBe("S/ 830.00");
    expect(formatMoneyCents(5, "USD")).toBe("US$ 0.05");
  });
});

describe("conversions", () => {
  it.each([
    [19.99, 1999],
    [1.005, 101],
    [0.1 + 0.2, 30],
    [830, 83000],
    [Number.NaN, 0],
  ])("unitsToCents(%s) = %s", (units, cents) => {
    expect(unitsToCents(units)).toBe(cents);
  });

  it("converts a movement with two decimals at 3.75", () => {
    expect(SOLES_PER_DOLLAR).toBe(3.75);
    expect(convertedAmounts(100, "PEN")).toEqual({ amount_usd: 26.67, amount_pen: 100 });
    expect(convertedAmounts(200, "USD")).toEqual({ amount_usd: 200, amount_pen: 750 });
    expect(convertAmount(100, "PEN", "USD", 4)).toBe(25);
    expect(roundTwoDecimals(1.005)).toBe(1.01);
  });

  it("prefers a stored positive rate over 3.75", () => {
    expect(exchangeRateOf({ exchange_rate: 3.8 })).toBe(3.8);
    expect(exchangeRateOf({})).toBe(3.75);
    expect(exchangeRateOf({ exchange_rate: 0 })).toBe(3.75);
    expect(exchangeRateOf({ exchange_rate: "3.9" })).toBe(3.75);
    expect(exchangeRateOf(undefined)).toBe(3.75);
  });

  it("converts cents and dollar values", () => {
    expect(convertCents(10000, "PEN", "USD")).toBe(2667);
    expect(convertCents(10000, "USD", "PEN")).toBe(37500);
    expect(convertCents(123, "PEN", "PEN")).toBe(123);
    expect(inDollars(375, "PEN")).toBe(100);
    expect(inDollars(375, "USD")).toBe(375);
  });
});
