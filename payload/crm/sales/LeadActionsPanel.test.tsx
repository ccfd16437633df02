import { describe, expect, it } from "vitest";
import { renderToStaticMarkup } from "react-dom/server";
import { lead } from "../core/app/testing/fixtures";
import { LeadActionsPanel, paymentInstant } from "./LeadActionsPanel";

describe("LeadActionsPanel", () => {
  it("writes the payment instant as day, short Spanish month, year and 24-hour time", () => {
    expect(paymentInstant(new Date(2025, 5, 5, 14, 30).toISOString())).toBe("5 jun 2025, 14:30");
    expect(paymentInstant("no es fecha")).toBe("no es fecha");
  });

  const html = (fields: Parameters<typeof lead>[1], canEdit = true, variant: "default" | "embedded" = "default") =>
    renderToStaticMarkup(
      <LeadActionsPanel lead={lead("l1", fields)} programTitle="—" userName="Ana" canEdit={canEdit} variant={variant} onUpdate={() => {}} />,
    );

  it("offers the payment switch only without quote versions, by stage, disabled without pipeline rights", () => {
    expect(html({ stage: "seguimiento" })).toContain("Marcar pago recibido");
    expect(html({ stage: "pago_completado" })).toContain("Pago recibido ✓");
    expect(html({ stage: "nuevo", trip: { quotes: [{} as never], notices: [] } })).not.toMatch(/pago recibido/i);
    expect(html({ stage: "seguimiento" }, false)).toMatch(/<button[^>]*disabled=""[^>]*aria-pressed="false"/);
  });

  it("shows when a won lead's payment was registered, with the devices note only in the default variant", () => {
    const paid = { stage: "tour_finalizado" as const, paymentReceivedAt: new Date(2025, 5, 5, 14, 30).toISOString() };
    expect(html(paid)).toContain("Pago registrado el 5 jun 2025, 14:30 · visible en todos los dispositivos");
    expect(html(paid, true, "embedded")).toContain("Pago registrado el 5 jun 2025, 14:30");
    expect(html(paid, true, "embedded")).not.toContain("visible en todos los dispositivos");
    expect(html({ ...paid, stage: "reserva_confirmada" })).not.toContain("Pago registrado");
    expect(html(paid, true, "embedded")).toContain(">Acciones<");
    expect(html(paid)).toContain(">Acciones rápidas<");
  });
});
