import { describe, expect, it } from "vitest";
import { renderToStaticMarkup } from "react-dom/server";
import { lead, payment } from "../core/app/testing/fixtures";
import { ProfitabilityList } from "./ProfitabilityList";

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
});
