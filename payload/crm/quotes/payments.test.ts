import { describe, expect, it } from "vitest";
import { lead, payment } from "../core/app/testing/fixtures";
import { paidCents } from "./payments";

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
