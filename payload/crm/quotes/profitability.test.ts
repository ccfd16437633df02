import { describe, expect, it } from "vitest";
import type { PagoRecord } from "../core";
import { lead, payment } from "../core/app/testing/fixtures";
import { leadFinance, orderedCostLines, profitabilityGroups, tripCosts, tripFinance, type TripCost } from "./profitability";

const cost = (id: string, amount: number, fields: Partial<PagoRecord> = {}) =>
  payment("t", amount, { id, type: "Pago a Proveedor", status: "Pendiente", receipt: "R-" + id, concept: "Gasto " + id, ...fields });
const line = (cents: number, paidOn = ""): TripCost => ({ id: String(cents), cents, concept: "", reference: "", type: "Pago a Proveedor", dueDate: "2030-01-01", paidOn, method: "Efectivo" });

describe("tripCosts", () => {
  const dollars = lead("t", { currency: "USD" });
  it("keeps the trip's costs in movement order, in the trip's currency, and leaves out customer money and voided costs", () => {
    const movements = [
      cost("a", 200, { status: "Pagado", date: "2030-01-03", dueDate: "2030-01-02" }),
      payment("t", 500, { id: "in" }),
      cost("soles", 100, { currency: "PEN", amount_usd: 26.67, amount_pen: 100, dueDate: undefined, date: "2030-01-04" }),
      cost("void", 70, { status: "Anulado" }),
      cost("other", 70, { leadId: "x" }),
    ];
    const { costs, review } = tripCosts(dollars, movements);
    expect(review).toBe(false);
    expect(costs).toEqual([
      { id: "a", cents: 20_000, concept: "Gasto a", reference: "R-a", type: "Pago a Proveedor", dueDate: "2030-01-02", paidOn: "2030-01-03", method: "Transferencia" },
      { id: "soles", cents: 2_667, concept: "Gasto soles", reference: "R-soles", type: "Pago a Proveedor", dueDate: "2030-01-04", paidOn: "", method: "Transferencia" },
    ]);
  });

  it.each([
    ["a partial cost", cost("p", 50, { status: "Parcial" })],
    ["a cost in soles without converted amounts", cost("n", 50, { currency: "PEN", amount_usd: undefined, amount_pen: undefined })],
    ["a cost of 0", cost("z", 0)],
  ])("sets the review flag for %s and skips it", (_case, movement) => {
    expect(tripCosts(dollars, [cost("a", 10), movement])).toEqual({ costs: [expect.objectContaining({ id: "a" })], review: true });
  });
});

describe("tripFinance", () => {
  it("200.00 paid and 100.00 pending on a sale of 1 000.00 give a margin of 700.00, 70 %", () => {
    expect(tripFinance(100_000, 30_000, [line(20_000, "2030-01-01"), line(10_000)], false)).toEqual({
      sale: 100_000,
      paid: 30_000,
      spent: 20_000,
      pending: 10_000,
      margin: 70_000,
      percent: 70,
      net: 10_000,
      due: 70_000,
    });
  });

  it.each([
    ["under review", 100_000, [line(100)], true, null, null],
    ["without costs", 100_000, [], false, null, null],
    ["with a sale of 0", 0, [line(100)], false, -100, null],
    ["a third of the sale", 30_000, [line(20_000)], false, 10_000, 33.3],
    // −234.5 tenths: halves round towards +∞, as every rounding of the CRM.
    ["costs above the sale", 10_000, [line(12_345)], false, -2_345, -23.4],
  ])("margin and percent %s", (_case, sale, costs, review, margin, percent) => {
    expect(tripFinance(sale, 0, costs, review)).toMatchObject({ margin, percent });
  });

  it("a partial cost withholds the margin of the trip", () => {
    const trip = lead("t", { stage: "reserva_confirmada", value: 1000 });
    const movements = [cost("a", 200, { status: "Pagado" }), cost("b", 100)];
    expect(leadFinance(trip, movements).margin).toBe(70_000);
    expect(leadFinance(trip, [...movements, cost("c", 5, { status: "Parcial" })])).toMatchObject({ margin: null, review: true });
  });
});

describe("orderedCostLines", () => {
  it("puts unpaid lines first, then orders by due date", () => {
    const lines = [
      { ...line(1, "2030-01-01"), id: "paid-early", dueDate: "2030-01-01" },
      { ...line(2), id: "late", dueDate: "2030-03-01" },
      { ...line(3), id: "soon", dueDate: "2030-02-01" },
      { ...line(4, "2030-01-01"), id: "paid-first", dueDate: "2029-12-01" },
    ];
    expect(orderedCostLines(lines).map((l) => l.id)).toEqual(["soon", "late", "paid-first", "paid-early"]);
  });
});

describe("profitabilityGroups", () => {
  const pen = (id: string, travelDate: string | undefined, fields = {}) => lead(id, { stage: "reserva_confirmada", currency: "PEN", value: 1000, travelDate, ...fields });
  const leads = [
    lead("usd", { stage: "pago_completado", currency: "USD", value: 500, travelDate: "2030-01-01", trip: { quotes: [{ title: "Cusco" } as never], notices: [] } }),
    pen("late", "2030-05-01"),
    pen("early", "2030-03-01"),
    pen("undated", undefined),
    lead("open", { stage: "seguimiento", currency: "PEN", value: 900 }),
  ];
  const movements = [
    payment("late", 1200, { id: "c1", type: "Pago a Proveedor", status: "Pagado", currency: "PEN", amount_pen: 1200 }),
    payment("early", 300, { id: "c2", type: "Pago a Proveedor", status: "Pendiente", currency: "PEN", amount_pen: 300 }),
    payment("early", 400, { id: "in", currency: "PEN", amount_pen: 400 }),
    payment("undated", 10, { id: "c3", type: "Gasto operativo", status: "Parcial", currency: "PEN" }),
  ];

  it("groups the booked trips by currency, soles first, by travel date, with the sums", () => {
    const groups = profitabilityGroups(leads, movements, "");
    expect(groups.map((g) => [g.currency, g.heading, g.sale, g.pending, g.net])).toEqual([
      ["PEN", "Soles · 3 viajes", 300_000, 30_000, 40_000 - 120_000],
      ["USD", "Dólares · 1 viajes", 50_000, 0, 0],
    ]);
    expect(groups[0].rows.map((r) => [r.lead.id, r.finance.margin, r.review])).toEqual([
      ["early", 70_000, false],
      ["late", -20_000, false],
      ["undated", null, true],
    ]);
    expect(groups[0].rows[2].title).toBe("Sin fecha");
    expect(groups[1].rows[0].title).toBe("Cusco");
  });

  it.each([
    ["Con pérdida", ["late"]],
    ["Por pagar", ["early"]],
    ["Sin calcular", ["undated", "usd"]],
  ] as const)("filter %s", (filter, ids) => {
    expect(profitabilityGroups(leads, movements, filter).flatMap((g) => g.rows.map((r) => r.lead.id))).toEqual(ids);
  });
});
