import { describe, expect, it } from "vitest";
import type { LeadRecord, StageKey } from "../core";
import { lead } from "../core/app/testing/fixtures";
import { quoteStateLabel } from "./quoteStatus";
import { version } from "./testing/fixtures";
import type { TripNotice } from "./types";

const TODAY = "2030-01-10";
const notice = (revision: number, done?: string, kind: TripNotice["kind"] = "Cotización"): TripNotice => ({
  kind,
  channel: "WhatsApp",
  date: TODAY,
  text: "",
  revision,
  done,
});
const quoted = (stage: StageKey, valid: string, notices: TripNotice[] = []): LeadRecord =>
  lead("l1", { stage, trip: { quotes: [version(), version({ valid })], notices } });

describe("quoteStateLabel", () => {
  it.each<[string, LeadRecord, string]>([
    ["no version, not sent", lead("l1"), "Sin plan"],
    ["no version, sent", lead("l1", { stage: "cotizacion_enviada" }), "Enviada"],
    ["booked", quoted("reserva_confirmada", "2029-01-01"), "v2 · Aceptada"],
    ["delivered", quoted("cotizacion_enviada", "2029-01-01", [notice(2, "2030-01-05T10:00:00.000Z")]), "v2 · Entregada"],
    ["an older version delivered", quoted("nuevo", TODAY, [notice(1, "2030-01-05T10:00:00.000Z")]), "v2 · Preparada"],
    ["pending notice", quoted("nuevo", TODAY, [notice(2)]), "v2 · Preparada"],
    ["another kind delivered", quoted("nuevo", TODAY, [notice(2, "2030-01-05T10:00:00.000Z", "Itinerario")]), "v2 · Preparada"],
    ["valid until today", quoted("nuevo", TODAY), "v2 · Preparada"],
    ["valid until yesterday", quoted("seguimiento", "2030-01-09"), "v2 · Vencida"],
  ])("%s: %s", (_, l, label) => {
    expect(quoteStateLabel(l, TODAY)).toBe(label);
  });
});
