import { describe, expect, it } from "vitest";
import {
  PipelineStages,
  allowedMoves,
  funnelLine,
  funnelStages,
  isWonStage,
  nextStage,
  normaliseStage,
  stageExportFill,
  stageLabel,
  type StageKey,
} from "./stages";

describe("pipeline stages", () => {
  it("lists the seven stages in board order with their fixed texts", () => {
    expect(PipelineStages.map((s) => [s.key, s.label, s.buttonLabel, s.exportFill])).toEqual([
      ["nuevo", "Nuevo Lead", "Nuevo", "DBEAFE"],
      ["cotizacion_enviada", "Cotización Enviada", "Cotización", "FEF3C7"],
      ["seguimiento", "Seguimiento", "Seguimiento", "CFFAFE"],
      ["reserva_confirmada", "Reserva Confirmada", "✓ Confirmar reserva", "EDE9FE"],
      ["pago_completado", "Pago Completado", "Pago", "D1FAE5"],
      ["tour_finalizado", "Tour Finalizado", "Finalizado", "CCFBF1"],
      ["perdido", "Perdido", "Perdido", "FEE2E2"],
    ]);
    expect(funnelStages).not.toContain("perdido");
    expect(funnelLine()).toBe(
      "Embudo: Nuevo Lead → Cotización Enviada → Seguimiento → Reserva Confirmada → Pago Completado → Tour Finalizado",
    );
  });

  const moves: [StageKey, StageKey[], StageKey[], StageKey | undefined][] = [
    ["nuevo", ["cotizacion_enviada", "seguimiento", "reserva_confirmada", "perdido"], ["cotizacion_enviada", "perdido"], "cotizacion_enviada"],
    ["cotizacion_enviada", ["seguimiento", "reserva_confirmada", "perdido"], ["seguimiento", "perdido"], "seguimiento"],
    ["seguimiento", ["reserva_confirmada", "pago_completado", "perdido"], ["reserva_confirmada", "perdido"], "reserva_confirmada"],
    ["reserva_confirmada", ["pago_completado", "tour_finalizado", "perdido"], ["pago_completado", "perdido"], "pago_completado"],
    ["pago_completado", ["tour_finalizado", "perdido"], ["tour_finalizado", "perdido"], "tour_finalizado"],
    ["tour_finalizado", ["perdido"], ["perdido"], undefined],
    ["perdido", ["nuevo", "seguimiento"], [], undefined],
  ];
  it.each(moves)("from %s offers the tabled moves", (stage, full, compact, next) => {
    expect(allowedMoves(stage)).toEqual(full);
    expect(allowedMoves(stage, "full")).toEqual(full);
    expect(allowedMoves(stage, "compact")).toEqual(compact);
    expect(nextStage(stage)).toBe(next);
  });

  it("labels unknown keys with the key itself and has no next stage for them", () => {
    expect(stageLabel("seguimiento")).toBe("Seguimiento");
    expect(stageLabel("Cerrado")).toBe("Cerrado");
    expect(nextStage("Cerrado")).toBeUndefined();
    expect(stageExportFill("Pago Completado")).toBe("D1FAE5");
    expect(stageExportFill("Cerrado")).toBe("FFFFFF");
  });

  it.each([
    ["pago_completado", true],
    ["tour_finalizado", true],
    ["reserva_confirmada", false],
    ["perdido", false],
  ])("isWonStage(%s) is %s", (stage, won) => {
    expect(isWonStage(stage)).toBe(won);
  });

  it.each([
    [undefined, "nuevo"],
    ["", "nuevo"],
    ["contactado", "seguimiento"],
    ["negociacion", "seguimiento"],
    ["ganado", "pago_completado"],
    ["Cerrado", "nuevo"],
    ["PERDIDO", "nuevo"],
    [3, "nuevo"],
    ["tour_finalizado", "tour_finalizado"],
  ])("stores the stage %j as %s", (input, stored) => {
    expect(normaliseStage(input)).toBe(stored);
  });
});
