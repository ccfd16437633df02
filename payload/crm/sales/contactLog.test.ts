import { describe, expect, it } from "vitest";
import type { LeadRecord } from "../core";
import { isUncontacted, logContact } from "./contactLog";
import { lead as fixtureLead } from "../core/app/testing/fixtures";

// Plain follow-up dates are read at 12:00 on the device's own clock, so the cases below use
// device-local wall times ("YYYY-MM-DDTHH:MM:SS" without a zone reads as local time).

const lead = (over: Partial<LeadRecord> = {}): LeadRecord =>
  fixtureLead("l1", {
    interactions: [{ id: "old", type: "nota", date: "2030-01-01T00:00:00.000Z", notes: "antes", createdBy: "X" }],
    createdAt: "2030-01-01T00:00:00.000Z",
    ...over,
  });

const at = (local: string) => new Date(local);

describe("logContact", () => {
  it("records the contact first in the history with lastContact now", () => {
    const now = at("2030-01-05T10:00:00");
    const out = logContact(lead(), "email", "Email a ana@correo.pe", "Lucía", now);
    expect(out.lastContact).toBe(now.toISOString());
    expect(out.interactions.map((i) => i.notes)).toEqual(["Email a ana@correo.pe", "antes"]);
    expect(out.interactions[0]).toMatchObject({ type: "email", date: now.toISOString(), createdBy: "Lucía" });
    expect(out.interactions[0].id).toMatch(/^[0-9a-f-]{36}$/);
  });

  it.each([
    // [type, stored follow-up, now (Lima), expected follow-up]
    ["whatsapp", undefined, "2030-01-05T09:00:00", "2030-01-07"],
    ["llamada", "no es fecha", "2030-01-05T09:00:00", "2030-01-07"],
    ["whatsapp", "2030-01-04", "2030-01-05T09:00:00", "2030-01-07"], // yesterday
    ["llamada", "2030-01-05", "2030-01-05T11:59:59", "2030-01-05"], // today, before 12:00: kept
    ["llamada", "2030-01-05", "2030-01-05T12:00:00", "2030-01-07"], // at 12:00 it is due
    ["llamada", "2030-01-05", "2030-01-05T23:59:59", "2030-01-07"],
    ["whatsapp", "2030-01-06", "2030-01-05T23:59:59", "2030-01-06"], // tomorrow: kept
    ["email", undefined, "2030-01-05T09:00:00", undefined], // e-mail never moves it
    ["email", "2030-01-01", "2030-01-05T09:00:00", "2030-01-01"],
  ] as const)("%s with follow-up %j at %s → %j", (type, stored, now, expected) => {
    expect(logContact(lead({ nextFollowUp: stored }), type, "n", "A", at(now)).nextFollowUp).toBe(expected);
  });

  it("reads a longer follow-up as an instant", () => {
    const due = at("2030-01-05T15:00:00");
    const stored = due.toISOString();
    const before = new Date(due.getTime() - 1000);
    expect(logContact(lead({ nextFollowUp: stored }), "whatsapp", "n", "A", before).nextFollowUp).toBe(stored);
    expect(logContact(lead({ nextFollowUp: stored }), "whatsapp", "n", "A", due).nextFollowUp).toBe("2030-01-07");
  });

  it("a second WhatsApp keeps the date the first one set", () => {
    const first = logContact(lead({ nextFollowUp: "2030-01-04" }), "whatsapp", "n", "A", at("2030-01-05T09:00:00"));
    const second = logContact(first, "whatsapp", "n", "A", at("2030-01-05T09:05:00"));
    expect(second.nextFollowUp).toBe("2030-01-07");
    expect(second.interactions).toHaveLength(3);
  });

  it("counts today + 2 from the Lima date late in the Lima evening", () => {
    // 23:30 on 5 Jan in Lima is already 6 Jan in UTC.
    expect(logContact(lead(), "llamada", "n", "A", new Date("2030-01-06T04:30:00.000Z")).nextFollowUp).toBe("2030-01-07");
  });
});

describe("isUncontacted", () => {
  const created = "2030-01-05T10:00:00.000Z";
  it.each([
    [{}, true],
    [{ lastContact: "basura" }, true],
    [{ lastContact: created }, true],
    [{ lastContact: "2030-01-05T10:00:59.000Z" }, true],
    [{ lastContact: "2030-01-05T10:01:00.000Z" }, false],
    [{ lastContact: "2030-01-05T10:05:00.000Z", stage: "seguimiento" as const }, false],
    [{ stage: "cotizacion_enviada" as const }, false],
    [{ createdAt: "", lastContact: "1970-01-01T00:00:30.000Z" }, true], // no creation time: the epoch
  ])("%o → %s", (over, expected) => {
    expect(isUncontacted(lead({ createdAt: created, ...over }))).toBe(expected);
  });
});
