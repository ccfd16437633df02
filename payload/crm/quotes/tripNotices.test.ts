import { describe, expect, it } from "vitest";
import type { TripNotice } from "../core";
import { lead } from "../core/app/testing/fixtures";
import { version } from "./testing/fixtures";
import { pendingNotices } from "./tripNotices";

const notice = (text: string, fields: Partial<TripNotice> = {}): TripNotice => ({ kind: "Seguimiento", channel: "WhatsApp", date: "2030-01-10", text, revision: 0, ...fields });

describe("pending notices", () => {
  it("keeps the current, undelivered, unarchived notices of leads not lost, by date then lead and notice order", () => {
    const a = lead("a", {
      trip: {
        quotes: [],
        notices: [notice("a-late", { date: "2030-01-12" }), notice("a-done", { done: "2030-01-09T10:00:00Z" }), notice("a-tie"), notice("a-archived", { archived: true })],
      },
    });
    const b = lead("b", { trip: { quotes: [version()], notices: [notice("b-old"), notice("b-tie", { revision: 1 }), notice("b-early", { revision: 1, date: "2030-01-05" })] } });
    const lost = lead("c", { stage: "perdido", trip: { quotes: [], notices: [notice("c")] } });
    const booked = lead("d", { stage: "reserva_confirmada", trip: { quotes: [], notices: [notice("d-quote", { kind: "Cotización" }), notice("d-balance", { kind: "Saldo" })] } });
    expect(pendingNotices([a, b, lost, booked]).map((p) => [p.notice.text, p.index])).toEqual([
      ["b-early", 2],
      ["a-tie", 2],
      ["b-tie", 1],
      ["d-balance", 1],
      ["a-late", 0],
    ]);
  });
});
