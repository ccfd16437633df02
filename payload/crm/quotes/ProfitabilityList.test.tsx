// @vitest-environment happy-dom
import { describe, expect, it } from "vitest";
import { act } from "react";
import { mount } from "../core/app/testing/mount";
import { renderToStaticMarkup } from "react-dom/server";
import { lead, payment } from "../core/app/testing/fixtures";
import { PROFIT_PAGE, ProfitabilityList } from "./ProfitabilityList";

const booked = (id: string, fields: Parameters<typeof lead>[1] = {}) => lead(id, { stage: "reserva_confirmada", name: "Viaje " + id, value: 1000, currency: "PEN", travelDate: "2030-02-01", ...fields });
const cost = (leadId: string, amount: number, fields = {}) => payment(leadId, amount, { id: `${leadId}-${amount}`, type: "Pago a Proveedor", currency: "PEN", amount_pen: amount, ...fields });
const text = (html: string) => html.replace(/<[^>]+>/g, "|").replace(/\|+/g, "|");

describe("ProfitabilityList", () => {
  it("draws one group per currency, each trip's margin or why it has none, and what is still to pay", () => {
    const leads = [booked("loss"), booked("review"), booked("bare"), booked("usd", { currency: "USD", value: 100 }), lead("open", { value: 5 })];
    const movements = [cost("loss", 1200, { status: "Pagado" }), cost("loss", 50, { status: "Pendiente" }), cost("review", 10, { status: "Parcial" })];
    const html = text(renderToStaticMarkup(<ProfitabilityList leads={leads} movements={movements} onOpen={() => {}} />));
    expect(html).toContain("|Soles · 3 viajes|Venta S/ 3,000.00 · Por pagar S/ 50.00 · Caja neta S/ -1,200.00|");
    expect(html).toContain("|Viaje loss|01/02/2030 · S/ 1,000.00|S/ -250.00 · -25 %|Por pagar S/ 50.00|");
    expect(html).toContain("|Viaje review|01/02/2030 · S/ 1,000.00|Revisar|Margen estimado|");
    expect(html).toContain("|Viaje bare|01/02/2030 · S/ 1,000.00|Sin gastos|Margen estimado|");
    expect(html).toContain("|Dólares · 1 viajes|");
    expect(html.indexOf("Soles ·")).toBeLessThan(html.indexOf("Dólares ·"));
    expect(html).not.toContain("Cliente open");
  });

  it("says so when no booked trip is given", () => {
    expect(renderToStaticMarkup(<ProfitabilityList leads={[lead("open")]} movements={[]} onOpen={() => {}} />)).toContain("Sin reservas para este filtro.");
  });

  it("draws each currency a page at a time while its heading counts and sums every trip; a new filter starts over", () => {
    const soles = Array.from({ length: 2 * PROFIT_PAGE + 20 }, (_, i) => booked("s" + i, { travelDate: `2030-02-${String(1 + (i % 28)).padStart(2, "0")}` }));
    const dollars = ["d1", "d2"].map((id) => booked(id, { currency: "USD", value: 100 }));
    // Every sol trip has a cost still to pay, so the "Por pagar" filter keeps them all.
    const movements = soles.map((l) => cost(l.id, 100, { status: "Pendiente" }));
    const { container: host } = mount(<ProfitabilityList leads={[...soles, ...dollars]} movements={movements} onOpen={() => {}} />);
    const group = (cc: string) => host.querySelector<HTMLElement>(`[data-currency-group="${cc}"]`)!;
    const rows = (cc: string) => [...group(cc).querySelectorAll("[data-profit-row]")].map((b) => b.getAttribute("data-profit-row"));
    const more = (cc: string) => [...group(cc).querySelectorAll("button")].filter((b) => !b.hasAttribute("data-profit-row"));
    const all = soles.length;

    expect(group("PEN").textContent).toContain(`Soles · ${all} viajes`);
    expect(group("PEN").textContent).toContain(`Venta S/ ${(all * 1000).toLocaleString("en-US")}.00 · Por pagar S/ ${(all * 100).toLocaleString("en-US")}.00`);
    const first = rows("PEN");
    expect(first).toHaveLength(PROFIT_PAGE);
    expect(more("PEN").map((b) => b.textContent)).toEqual([`Mostrar ${PROFIT_PAGE} más · quedan ${all - PROFIT_PAGE}`]);
    expect([rows("USD"), more("USD")]).toEqual([["d1", "d2"], []]);

    act(() => more("PEN")[0].click());
    expect(rows("PEN").slice(0, PROFIT_PAGE)).toEqual(first);
    expect(rows("PEN")).toHaveLength(2 * PROFIT_PAGE);
    expect(more("PEN").map((b) => b.textContent)).toEqual(["Mostrar 20 más · quedan 20"]);
    act(() => more("PEN")[0].click());
    expect(new Set(rows("PEN"))).toEqual(new Set(soles.map((l) => l.id)));
    expect(more("PEN")).toEqual([]);

    const select = host.querySelector<HTMLSelectElement>("#margin-filter")!;
    act(() => {
      select.value = "Por pagar";
      select.dispatchEvent(new Event("change", { bubbles: true }));
    });
    expect(group("USD")).toBeNull();
    expect(group("PEN").textContent).toContain(`Soles · ${all} viajes`);
    expect(rows("PEN")).toHaveLength(PROFIT_PAGE);
  });
});
