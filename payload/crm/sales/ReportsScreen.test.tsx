import { describe, expect, it } from "vitest";
import { renderToStaticMarkup } from "react-dom/server";
import { lead, snapshotWith } from "../core/app/testing/fixtures";
import { ReportsScreen } from "./ReportsScreen";

const textOf = (html: string) => html.replace(/<[^>]+>/g, " ").replace(/\s+/g, " ");

describe("ReportsScreen", () => {
  it("says what is missing on an empty agency", () => {
    const snapshot = snapshotWith({});
    const html = renderToStaticMarkup(<ReportsScreen leads={[]} snapshot={snapshot} team={[]} applyUpdate={() => {}} openTripFile={() => {}} exportSheet={() => true} />);
    const text = textOf(html);
    expect(text).toContain("Asigna leads a vendedores para ver el ranking.");
    expect(text).toContain("Aún no hay leads con campaña. Genera un link en Accesos → Leads.");
    expect(text.match(/Sin movimientos en estas fechas\./g)).toHaveLength(3);
    expect(text).toContain("Cobros S/ 0.00 · Egresos S/ 0.00 Cobros US$ 0.00 · Egresos US$ 0.00 Pendientes: 0");
    expect(text).toContain("Estimación al 5% sobre cobros.");
    // Every card offers its export, warming the workbook library on approach.
    expect(html.match(/data-warm="xlsx"/g)).toHaveLength(7);
  });

  it("names sellers by the team and totals bookings per origin in each currency", () => {
    const leads = [
      lead("a", { assignedTo: "v1", stage: "reserva_confirmada", origin: "Web", value: 120.5, currency: "PEN" }),
      lead("b", { assignedTo: "v1", stage: "pago_completado", origin: "Web", value: 100, currency: "USD" }),
      lead("c", { assignedTo: "v1", origin: "Web", value: 999 }),
    ];
    const snapshot = snapshotWith({ leads, commissionPct: 12 });
    const text = textOf(
      renderToStaticMarkup(
        <ReportsScreen leads={leads} snapshot={snapshot} team={[{ id: "v1", name: "Valeria", sales: true, active: true }]} applyUpdate={() => {}} openTripFile={() => {}} exportSheet={() => true} />,
      ),
    );
    expect(text).toContain("Valeria 3 2 US$ 0.00 US$ 0.00");
    expect(text).toContain("Reservas por origen Exportar Excel Web S/ 120.50 Web US$ 100.00");
    expect(text).toContain("Estimación al 12% sobre cobros.");
  });
});
