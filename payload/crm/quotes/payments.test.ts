import { describe, expect, it } from "vitest";
import { lead, payment } from "../core/app/testing/fixtures";
import { balanceCents, centsInLeadCurrency, movementAmounts, paidCents } from "./payments";

describe("paidCents", () => {
  it("sums the lead's paid customer movements in the lead's currency", () => {
    const soles = lead("a", { currency: "PEN" });
    const movements = [
      payment("a", 100, { currency: "PEN", amount_usd: 26.67, amount_pen: 100 }),
      payment("a", 10, { currency: "USD", amount_usd: 10, amount_pen: 37.5, type: "Pago Cliente - Adelanto" }),
      payment("a", 50, { status: "Pendiente" }),
      payment("a", 70, { type: "Pago a Proveedor" }),
      payment("b", 80),
      payment("a", 5, { currency: "USD", amount_pen: undefined }),
    ];
    expect(paidCents(soles, movements)).toBe(13750);
    expect(paidCents(lead("a", { currency: "USD" }), movements.slice(0, 2))).toBe(3667);
  });
});

describe("movementAmounts", () => {
  it.each([
    [100, "PEN", undefined, { amount_usd: 26.67, amount_pen: 100, exchange_rate: 3.75 }],
    [200, "USD", undefined, { amount_usd: 200, amount_pen: 750, exchange_rate: 3.75 }],
    [0.01, "PEN", undefined, { amount_usd: 0, amount_pen: 0.01, exchange_rate: 3.75 }],
    // Both converted amounts are rounded, also the one in the amount's own currency.
    [1.875, "PEN", 3.75, { amount_usd: 0.5, amount_pen: 1.88, exchange_rate: 3.75 }],
    [999_999_999.99, "USD", undefined, { amount_usd: 999_999_999.99, amount_pen: 3_749_999_999.96, exchange_rate: 3.75 }],
    // A stored rate of its own is used for both converted amounts.
    [100, "PEN", 4, { amount_usd: 25, amount_pen: 100, exchange_rate: 4 }],
    [10, "USD", 3.333, { amount_usd: 10, amount_pen: 33.33, exchange_rate: 3.333 }],
  ] as const)("%d %s at %s", (amount, currency, rate, expected) => {
    expect(movementAmounts(amount, currency, rate)).toEqual({ amount, currency, ...expected });
  });

  it("a movement written with them converts back to the trip's cents", () => {
    const cost = payment("a", 100, movementAmounts(100, "PEN"));
    expect(centsInLeadCurrency({ currency: "USD" }, cost)).toBe(2667);
    expect(centsInLeadCurrency({ currency: "PEN" }, cost)).toBe(10000);
  });
});

describe("balanceCents", () => {
  it("is the sale in cents minus what was paid; a value that is no number counts as 0", () => {
    const trip = lead("a", { value: 1000.005, currency: "USD" });
    expect(balanceCents(trip, [payment("a", 300)])).toBe(70_001);
    expect(balanceCents({ ...trip, value: Number.NaN }, [payment("a", 3)])).toBe(-300);
  });
});
