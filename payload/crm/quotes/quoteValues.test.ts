import { describe, expect, it } from "vitest";
import { itemAmountCents, lastQuoteDay, newQuoteItem, quoteEndDate, quoteTotalCents, sortedItems } from "./quoteValues";
import { item, version } from "./testing/fixtures";

describe("amounts", () => {
  it.each([
    [{ price: 12_345, perPerson: true }, 3, 37_035],
    [{ price: 12_345, perPerson: false }, 3, 12_345],
    [{ price: 0, perPerson: true }, 9, 0],
  ])("%o for %i travellers: %i cents", (line, people, cents) => {
    expect(itemAmountCents(line, people)).toBe(cents);
  });

  it("the group total adds per-person lines times the travellers and group lines once", () => {
    const v = version({
      people: 4,
      items: [item({ price: 10_050 }), item({ price: 20_000, perPerson: false }), item({ price: 0 })],
    });
    expect(quoteTotalCents(v)).toBe(4 * 10_050 + 20_000);
  });
});

describe("quoteEndDate", () => {
  it.each([
    [[item({ until: 1 })], "2030-02-01"],
    [[item({ until: 3 }), item({ day: 2, until: 2 })], "2030-02-03"],
    [[item({ until: 29 })], "2030-03-01"],
    [[], "2030-02-01"], // at least the start
  ])("%#: %s", (items, end) => {
    expect(quoteEndDate(version({ start: "2030-02-01", items }))).toBe(end);
  });

  it("is empty without a start", () => {
    expect(quoteEndDate(version({ start: "" }))).toBe("");
  });

  it("takes 0 as the last day of no lines", () => {
    expect(lastQuoteDay([])).toBe(0);
  });
});

describe("sortedItems", () => {
  it("orders by day, then time as text with no time first; equal keys keep entry order", () => {
    const items = [
      item({ title: "a", day: 2, time: "09:00" }),
      item({ title: "b", day: 1, time: "18:30" }),
      item({ title: "c", day: 1, time: "" }),
      item({ title: "d", day: 1, time: "08:00" }),
      item({ title: "e", day: 2, time: "09:00" }),
      item({ title: "f", day: 1, time: "" }),
    ];
    const v = version({ items });
    expect(sortedItems(v).map((i) => i.title)).toEqual(["c", "f", "d", "b", "a", "e"]);
    expect(v.items.map((i) => i.title)).toEqual(["a", "b", "c", "d", "e", "f"]); // stored order untouched
  });
});

describe("newQuoteItem", () => {
  it.each([
    [undefined, 1],
    [4, 4],
  ])("day %s", (day, expected) => {
    expect(newQuoteItem(day)).toEqual({
      kind: "Tour",
      time: "",
      title: "",
      detail: "",
      day: expected,
      until: expected,
      price: 0,
      perPerson: true,
    });
  });
});
