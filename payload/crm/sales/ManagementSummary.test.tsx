import { afterEach, describe, expect, it } from "vitest";
import { renderToStaticMarkup } from "react-dom/server";
import { setClock } from "../core";
import { ManagementSummary } from "./ManagementSummary";
import type { SaleRow } from "./inboxBoard";

afterEach(() => setClock(null));

const row = (id: string, fields: Partial<SaleRow> = {}): SaleRow => ({
  id,
  name: "Viajero " + id,
  route: "Cusco clásico",
  created: "2026-11-20",
  booked: true,
  start: "2026-12-10",
  cc: "PEN",
  value: 0,
  paid: 0,
  ...fields,
});

function text(sales: SaleRow[], targets: Record<string, number>, search = "") {
  const html = renderToStaticMarkup(<ManagementSummary sales={sales} targets={targets} openTripFile={() => {}} sendBoardCommand={() => {}} search={search} />);
  return html.replace(/<[^>]+>/g, " ").replace(/\s+/g, " ");
}

describe("ManagementSummary", () => {
  // 10:00 on 16 December 2026 in Lima.
  const pinned = () => setClock("2026-12-16T15:00:00Z");

  it("shows a goal passed by a quarter as 125 % and reached, with its bar", () => {
    pinned();
    const html = renderToStaticMarkup(
      <ManagementSummary sales={[row("a", { value: 1_250_000, paid: 250_000 })]} targets={{ "2026-12-PEN": 1_000_000 }} openTripFile={() => {}} sendBoardCommand={() => {}} />,
    );
    expect(html).toContain('aria-label="Avance de ventas"');
    expect(html).toContain('value="10000.00"');
    const t = html.replace(/<[^>]+>/g, " ").replace(/\s+/g, " ");
    expect(t).toContain("125 % de la meta");
    expect(t).toContain("Meta alcanzada · Meta mensual S/ 10,000.00");
    expect(t).toContain("Por cobrar S/ 10,000.00");
  });

  it("has no bar without a goal, and no margin when no trip has its costs", () => {
    pinned();
    const html = renderToStaticMarkup(<ManagementSummary sales={[row("a", { value: 50_000 }), row("b", { value: 70_000 })]} targets={{ "2026-12-USD": 5_000 }} openTripFile={() => {}} sendBoardCommand={() => {}} />);
    expect(html).not.toContain("progressbar");
    const t = html.replace(/<[^>]+>/g, " ").replace(/\s+/g, " ");
    expect(t).toContain("Sin meta definida");
    expect(t).toContain("Margen estimado Sin calcular");
    expect(t.match(/Faltan gastos/g)).toHaveLength(2);
    expect(t).toContain("Reservas con gastos registrados · 0 de 2.");
    expect(t).toContain("Sin consultas");
    expect(t).toContain("Sin respuestas");
  });

  it("leaves a dollar trip out of the soles view and counts it in the dollar view the address asks for", () => {
    pinned();
    const sales = [row("soles", { value: 100_000 }), row("dolares", { cc: "USD", value: 40_000, margin: 10_000, score: 4, created: "2026-12-02" })];
    const soles = text(sales, {});
    expect(soles).toContain("Venta de viajes que inician este mes S/ 1,000.00");
    expect(soles).not.toContain("Viajero dolares");
    const dollars = text(sales, {}, "?period=2026-12&cc=USD");
    expect(dollars).toContain("Venta de viajes que inician este mes US$ 400.00");
    expect(dollars).toContain("Margen estimado US$ 100.00");
    expect(dollars).toContain("Margen US$ 100.00");
    expect(dollars).toContain("4.0 / 5 · 1 respuesta");
    expect(dollars).toContain("100 %");
    expect(dollars).toContain("Consultas del mes en USD · 1. Convertidas en reserva · 1.");
    // Another month from the address: nothing of December.
    expect(text(sales, {}, "?period=2027-01")).toContain("Venta de viajes que inician este mes S/ 0.00");
  });
});
