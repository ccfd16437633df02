import { afterEach, describe, expect, it } from "vitest";
import { setClock } from "../core";
import { isAcceptableDate, QUOTE_MESSAGES as M, validateQuote } from "./quoteValidation";
import { item, version } from "./testing/fixtures";
import type { QuoteItem, QuoteVersion } from "./types";

const TODAY = "2030-01-10";
const check = (change: Partial<QuoteVersion>) => validateQuote(version(change), TODAY);
const checkItem = (change: Partial<QuoteItem>, start = "2030-02-01") =>
  validateQuote(version({ start, items: [item(), item(change)] }), TODAY);

afterEach(() => setClock(null));

describe("isAcceptableDate", () => {
  it.each([
    ["1900-01-01", true],
    ["2200-12-31", true],
    ["1899-12-31", false],
    ["2201-01-01", false],
    ["2024-02-29", true],
    ["2023-02-29", false],
    ["2024-02-30", false],
    ["", false],
    ["2030-1-5", false],
    [undefined, false],
  ])("%j: %s", (date, ok) => expect(isAcceptableDate(date)).toBe(ok));
});

describe("validateQuote", () => {
  it("accepts the fixture", () => expect(check({})).toBe(""));

  it.each<[string, Partial<QuoteVersion>, string]>([
    ["a blank title", { title: "  " }, M.title],
    ["a title of 150 after trimming", { title: " " + "t".repeat(150) + " " }, ""],
    ["a title of 151", { title: "t".repeat(151) }, M.title],
    ["valid equal to today and to the start", { valid: TODAY, start: TODAY }, ""],
    ["valid yesterday", { valid: "2030-01-09" }, M.validity],
    ["valid after the start", { valid: "2030-02-02" }, M.validity],
    ["a start in the past", { start: "2030-01-09", valid: "2030-01-09" }, M.validity],
    ["no start", { start: "" }, M.validity],
    ["no validity", { valid: "" }, M.validity],
    ["a start that is not a real date", { start: "2030-02-30" }, M.validity],
    ["a start after 2200-12-31", { start: "2201-01-01" }, M.validity],
    ["1 traveller", { people: 1 }, ""],
    ["999 travellers", { people: 999 }, ""],
    ["0 travellers", { people: 0 }, M.people],
    ["1000 travellers", { people: 1000 }, M.people],
    ["2.5 travellers", { people: 2.5 }, M.people],
    ["soles", { currency: "PEN" }, ""],
    ["another currency", { currency: "EUR" as never }, M.currency],
    ["no lines", { items: [] }, M.items],
    ["60 lines", { items: Array.from({ length: 60 }, () => item()) }, ""],
    ["61 lines", { items: Array.from({ length: 61 }, () => item()) }, M.items],
    ["includes of 1 000", { includes: "i".repeat(1000) }, ""],
    ["includes of 1 001", { includes: "i".repeat(1001) }, M.conditions],
    ["excludes of 1 001", { excludes: "e".repeat(1001) }, M.conditions],
    ["terms of 1 001", { terms: "c".repeat(1001) }, M.conditions],
  ])("%s", (_, change, message) => {
    expect(check(change)).toBe(message);
  });

  it.each<[string, Partial<QuoteItem>, string]>([
    ["a blank title", { title: " " }, M.item(2)],
    ["a title of 181", { title: "t".repeat(181) }, M.item(2)],
    ["a detail of 5 001", { detail: "d".repeat(5001) }, M.item(2)],
    ["an unknown kind", { kind: "Crucero" as never }, M.item(2)],
    ["day 0", { day: 0, until: 1 }, M.itemDays(2)],
    ["until before day", { day: 3, until: 2 }, M.itemDays(2)],
    ["until 365", { day: 1, until: 365 }, ""],
    ["until 366", { day: 1, until: 366 }, M.itemDays(2)],
    ["a day that is not whole", { day: 1.5, until: 2 }, M.itemDays(2)],
    ["time 00:00", { time: "00:00" }, ""],
    ["time 23:59", { time: "23:59" }, ""],
    ["time 24:00", { time: "24:00" }, M.itemTime(2)],
    ["time 7:30", { time: "7:30" }, M.itemTime(2)],
    ["time 12:60", { time: "12:60" }, M.itemTime(2)],
    ["a price of -1 (unreadable)", { price: -1 }, M.itemPrice(2)],
    ["a fractional price", { price: 10.5 }, M.itemPrice(2)],
    ["an unsafe price", { price: 2 ** 53 }, M.itemPrice(2)],
  ])("line 2 with %s", (_, change, message) => {
    expect(checkItem(change)).toBe(message);
  });

  it("refuses a line ending on day 365 when that day falls after 2200-12-31", () => {
    const late = { day: 1, until: 365 };
    expect(checkItem(late, "2200-01-01")).toBe(""); // day 365 is 2200-12-31
    expect(checkItem(late, "2200-01-02")).toBe(M.itemDays(2));
  });

  it.each([
    [99_999_999_999, ""],
    [100_000_000_000, M.total],
    [0, M.total],
  ])("a group total of %i cents: %j", (cents, message) => {
    expect(check({ people: 1, items: [item({ price: cents })] })).toBe(message);
  });

  it("counts the total per traveller", () => {
    const perPerson = item({ price: 50_000_000_000, perPerson: true });
    expect(check({ people: 2, items: [perPerson] })).toBe(M.total);
    expect(check({ people: 2, items: [{ ...perPerson, perPerson: false }] })).toBe("");
  });

  it("reports the first failing check, lines in entry order", () => {
    expect(check({ title: "", valid: "", people: 0, items: [] })).toBe(M.title);
    expect(check({ valid: "", people: 0 })).toBe(M.validity);
    expect(check({ people: 0, items: [] })).toBe(M.people);
    expect(check({ currency: "EUR" as never, items: [] })).toBe(M.currency);
    const items = [item(), item({ time: "25:00" }), item({ title: "" })];
    expect(check({ items, terms: "c".repeat(2000) })).toBe(M.itemTime(2));
    expect(check({ items: [item({ title: "", price: -1 })] })).toBe(M.item(1));
  });

  it("reads today from the Lima clock when none is given", () => {
    setClock("2030-01-21T03:00:00.000Z"); // 22:00 on 2030-01-20 in Lima
    expect(validateQuote(version({ valid: "2030-01-20" }))).toBe("");
    setClock("2030-01-21T06:00:00.000Z"); // 01:00 on 2030-01-21 in Lima
    expect(validateQuote(version({ valid: "2030-01-20" }))).toBe(M.validity);
  });
});
