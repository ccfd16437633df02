import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { isUuidV4, setClock } from "../core";
import { lead, snapshotWith } from "../core/app/testing/fixtures";
import { program } from "./testing/fixtures";
import { SIMULATION_REFUSED, simulateWebEnquiry } from "./webEnquiry";

// 21:30 in Lima on 2030-01-10 is already 2030-01-11 in UTC.
beforeEach(() => setClock("2030-01-11T02:30:00.000Z"));
afterEach(() => setClock(null));

const existing = lead("l1");
const before = snapshotWith({ leads: [existing] });

describe("simulateWebEnquiry", () => {
  it("puts an attributed enquiry for the program first in the leads", () => {
    const colca = program("t1", { name: "Colca", pricePEN: 390, webOwner: "v2", version: 4 });
    const outcome = simulateWebEnquiry(before, colca, "tiktok", "verano-2030");
    if ("error" in outcome) throw new Error(outcome.error);
    const [created, ...rest] = outcome.snapshot.leads;
    expect(rest).toEqual([existing]);
    expect(isUuidV4(created.id)).toBe(true);
    expect(created).toMatchObject({
      name: "Familia Ejemplo · Prueba",
      numPassengers: 2,
      stage: "nuevo",
      createdAt: "2030-01-11T02:30:00.000Z",
      origin: "TikTok",
      assignedTo: "v2",
      tourId: "t1",
      currency: "PEN",
      value: 0,
      travelDate: "2030-01-31", // Lima's today plus 21 days
      nextFollowUp: "2030-01-10",
      tags: ["camp:verano-2030"],
      inboxDestination: "Colca",
      acquisition: { source: "tiktok", tag: "verano-2030", offer: "t1", channel: "TikTok", version: 4 },
    });
  });

  it("falls back to the manager, dollars, the web origin and no version", () => {
    const dollarsOnly = program("t2", { pricePEN: 0, priceUSD: 80, webOwner: "", version: undefined });
    const outcome = simulateWebEnquiry(before, dollarsOnly, "correo", "x");
    if ("error" in outcome) throw new Error(outcome.error);
    const created = outcome.snapshot.leads[0];
    expect(created).toMatchObject({ assignedTo: "u1", currency: "USD", origin: "Web" });
    expect(created.acquisition).toEqual({ source: "correo", tag: "x", offer: "t2", channel: "Web" });
  });

  it.each([
    ["an inactive program", program("t1", { active: false }), "verano"],
    ["an unsaved program", program("", {}), "verano"],
    ["an empty campaign", program("t1"), ""],
  ])("refuses %s", (_, p, slug) => {
    expect(simulateWebEnquiry(before, p, "web", slug)).toEqual({ error: SIMULATION_REFUSED });
  });
});
