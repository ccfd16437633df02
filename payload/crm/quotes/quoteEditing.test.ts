import { describe, expect, it } from "vitest";
import {
  addDayItem,
  addServiceItem,
  hasItemContent,
  hasPricedItem,
  itemAmountLabel,
  programPickError,
  travellersLabel,
  withItemStartDay,
  withQuoteCurrency,
  withQuoteStart,
} from "./quoteEditing";
import { item, version } from "./testing/fixtures";

describe("dates", () => {
  it.each([
    ["2030-01-15", "2030-01-20", "2030-01-15"], // the new start is earlier: the offer ends with it
    ["2030-03-01", "2030-01-20", "2030-01-20"],
    ["2030-01-20", "2030-01-20", "2030-01-20"],
    ["", "2030-01-20", "2030-01-20"], // a cleared start leaves the offer alone
  ])("start %j with valid %j: valid %j", (start, valid, expected) => {
    expect(withQuoteStart(version({ valid }), start)).toMatchObject({ start, valid: expected });
  });
});

describe("currency", () => {
  const priced = version({ currency: "USD", items: [item({ price: 5000 }), item({ price: 0 })] });

  it("another currency starts every price again from 0", () => {
    const pen = withQuoteCurrency(priced, "PEN");
    expect(pen.currency).toBe("PEN");
    expect(pen.items.map((i) => i.price)).toEqual([0, 0]);
    expect(priced.items[0].price).toBe(5000);
  });

  it("the same currency changes nothing", () => {
    expect(withQuoteCurrency(priced, "USD")).toBe(priced);
  });

  it.each([
    [[item({ price: 0 }), item({ price: -1 })], false],
    [[item({ price: 0 }), item({ price: 1 })], true],
  ])("%# asks before resetting prices: %s", (items, asks) => {
    expect(hasPricedItem(version({ items }))).toBe(asks);
  });

  it.each([
    [{ pricePEN: 100, priceUSD: 0 }, "PEN" as const, ""],
    [{ pricePEN: 100, priceUSD: 0 }, "USD" as const, "Falta la tarifa en USD. Revisa la moneda o completa el precio en el catálogo."],
    [{ pricePEN: 0, priceUSD: 30 }, "PEN" as const, "Falta la tarifa en PEN. Revisa la moneda o completa el precio en el catálogo."],
  ])("picking %o in %s: %j", (program, currency, alert) => {
    expect(programPickError(program, currency)).toBe(alert);
  });

  it.each([
    [[item({ title: " ", price: 0 })], false],
    [[item({ title: "Hotel", price: 0 })], true],
    [[item({ title: "", price: -1 })], true],
  ])("%# asks before applying a program: %s", (items, asks) => {
    expect(hasItemContent(version({ items }))).toBe(asks);
  });
});

describe("lines", () => {
  it.each([
    [{ day: 2, until: 2 }, 5, { day: 5, until: 5 }], // a one-day line moves with its start
    [{ day: 2, until: 4 }, 3, { day: 3, until: 4 }], // a longer one keeps its end
    [{ day: 2, until: 4 }, 6, { day: 6, until: 6 }], // unless the start passes it
    [{ day: 3, until: 4 }, 1, { day: 1, until: 4 }],
  ])("%o starting on day %i becomes %o", (days, day, expected) => {
    expect(withItemStartDay(item(days), day)).toMatchObject(expected);
  });

  it.each([
    [[], 1, 1],
    [[item({ day: 1, until: 3 }), item({ day: 2, until: 2 })], 3, 4],
  ])("%#: 'Otro servicio' on day %i, 'Agregar día' on day %i", (items, service, next) => {
    const v = version({ items });
    expect(addServiceItem(v).items.at(-1)).toMatchObject({ day: service, until: service, title: "" });
    expect(addDayItem(v).items.at(-1)).toMatchObject({ day: next, until: next, title: "" });
    expect(addDayItem(v).items).toHaveLength(items.length + 1);
  });
});

describe("texts", () => {
  it.each([
    [1, "1 viajero"],
    [2, "2 viajeros"],
  ])("%i: %s", (people, label) => expect(travellersLabel(people)).toBe(label));

  it.each([
    [item({ price: -1 }), "Revisar precio"],
    [item({ price: 0 }), "Incluido"],
    [item({ price: 123_450, perPerson: true }), "S/ 3,703.50"],
    [item({ price: 123_450, perPerson: false }), "S/ 1,234.50"],
  ])("%o for 3 travellers: %s", (line, label) => {
    expect(itemAmountLabel(line, 3, "PEN")).toBe(label);
  });
});
