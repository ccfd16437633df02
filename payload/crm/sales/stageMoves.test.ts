import { describe, expect, it } from "vitest";
import type { LeadRecord, StageKey } from "../core";
import { lostNote, lostReasonQuestion, movedLead, moveToast, planStageButton } from "./stageMoves";
import { lead as fixtureLead } from "../core/app/testing/fixtures";

const lead = (over: Partial<LeadRecord> = {}): LeadRecord => fixtureLead("l1", { name: "Ana", ...over });

describe("planStageButton", () => {
  const quoted = { trip: { quotes: [{ title: "Q" } as never], notices: [] } };
  it.each([
    [{}, "nuevo", "none"],
    [{}, "cotizacion_enviada", "move"],
    [{}, "seguimiento", "move"],
    [{}, "perdido", "askLostReason"],
    [{}, "reserva_confirmada", "changeStage"],
    [{}, "pago_completado", "changeStage"],
    [{}, "tour_finalizado", "changeStage"],
    [quoted, "cotizacion_enviada", "changeStage"],
    [quoted, "perdido", "changeStage"],
    [{ stage: "reserva_confirmada" as const }, "perdido", "changeStage"],
    [{ stage: "perdido" as const }, "nuevo", "move"],
  ] as const)("%o → %s: %s", (over, target, kind) => {
    expect(planStageButton(lead(over), target as StageKey).kind).toBe(kind);
  });

  it("notes the button label of the target", () => {
    expect(planStageButton(lead(), "cotizacion_enviada")).toEqual({ kind: "move", note: "Etapa → Cotización" });
  });
});

describe("lost reason", () => {
  it("asks with the examples and notes the trimmed answer or 'Sin motivo'", () => {
    expect(lostReasonQuestion("Ana")).toBe(
      '¿Por qué se perdió "Ana"?\n\nEj: Sin presupuesto · No responde · Eligió otra agencia · Viaje pospuesto · Ya no viaja',
    );
    expect(lostNote("  Eligió otra agencia ")).toBe("Perdido: Eligió otra agencia");
    expect(lostNote("   ")).toBe("Perdido: Sin motivo");
    expect(lostNote(null)).toBeUndefined();
  });
});

describe("movedLead", () => {
  const now = new Date("2030-01-05T15:00:00.000Z");
  it.each([
    ["perdido", false],
    ["nuevo", false],
    ["seguimiento", true],
  ] as const)("to %s keeps paymentReceivedAt: %s", (target, kept) => {
    const out = movedLead(lead({ paymentReceivedAt: "2030-01-01T00:00:00.000Z" }), target, "n", "Lucía", now);
    expect("paymentReceivedAt" in out).toBe(kept);
    expect(out.stage).toBe(target);
    expect(out.lastContact).toBe(now.toISOString());
    expect(out.interactions[0]).toMatchObject({ type: "nota", notes: "n", createdBy: "Lucía", date: now.toISOString() });
  });
});

describe("moveToast", () => {
  it("offers the WhatsApp quote only with a link", () => {
    expect(moveToast("cotizacion_enviada", "https://wa.me/1?text=x")).toEqual({
      kind: "whatsappOffer",
      text: "→ Cotización enviada",
      description: "¿Mandar plantilla de cotización por WhatsApp?",
      link: "https://wa.me/1?text=x",
    });
    expect(moveToast("cotizacion_enviada", undefined)).toEqual({ kind: "success", text: "→ Cotización enviada" });
    expect(moveToast("perdido", undefined)).toEqual({ kind: "info", text: "Marcado como perdido" });
    expect(moveToast("seguimiento", undefined)).toEqual({ kind: "success", text: "→ Seguimiento" });
  });
});
