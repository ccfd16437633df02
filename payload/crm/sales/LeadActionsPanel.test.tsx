import { describe, expect, it } from "vitest";
import { renderToStaticMarkup } from "react-dom/server";
import { lead } from "../core/app/testing/fixtures";
import { LeadActionsPanel, paymentInstant } from "./LeadActionsPanel";

describe("LeadActionsPanel", () => {
  it("writes the payment instant as day, short Spanish month, year and 24-hour time in Lima", () => {
    expect(paymentInstant("2025-06-05T19:30:00.000Z")).toBe("5 jun 2025, 14:30");
    // Already the next day in UTC, still the evening before in Lima.
    expect(paymentInstant("2026-01-01T03:05:00.000Z")).toBe("31 dic 2025, 22:05");
    expect(paymentInstant("no es fecha")).toBe("no es fecha");
  });

  it("does not follow the device's time zone", () => {
    const zone = process.env.TZ;
    try {
      for (const tz of ["Asia/Tokyo", "Europe/Madrid", "Pacific/Kiritimati", "UTC"]) {
        process.env.TZ = tz;
        expect(paymentInstant("2025-06-05T19:30:00.000Z"), tz).toBe("5 jun 2025, 14:30");
      }
    } finally {
      if (zone === undefined) delete process.env.TZ;
      else process.env.TZ = zone;
    }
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
    const paid = { stage: "tour_finalizado" as const, paymentReceivedAt: "2025-06-05T19:30:00.000Z" };
    expect(html(paid)).toContain("Pago registrado el 5 jun 2025, 14:30 · visible en todos los dispositivos");
    expect(html(paid, true, "embedded")).toContain("Pago registrado el 5 jun 2025, 14:30");
    expect(html(paid, true, "embedded")).not.toContain("visible en todos los dispositivos");
    expect(html({ ...paid, stage: "reserva_confirmada" })).not.toContain("Pago registrado");
    expect(html(paid, true, "embedded")).toContain(">Acciones<");
    expect(html(paid)).toContain(">Acciones rápidas<");
  });
});
