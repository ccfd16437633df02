import { describe, expect, it } from "vitest";
import { lead } from "../core/app/testing/fixtures";
import { campaignExportRows, campaignGroups, campaignKey, campaignReturns, typedSpend, withCampaignSpend } from "./index";

describe("campaignKey", () => {
  it.each([
    ["an empty campaign tag", { tags: ["VIP", "camp:"] }, "sin-nombre"],
    ["the first of two campaign tags", { tags: ["camp:verano", "camp:invierno"], notes: "[Campaña: Otoño]" }, "verano"],
    ["a noted campaign in lower case", { notes: "Llegó por la web [campaña:   Verano ] ayer" }, "Verano"],
    ["a noted campaign in capitals", { notes: "[CAMPAÑA: Pascua]" }, "Pascua"],
    ["an empty note bracket", { notes: "[Campaña: ]", origin: "Web" }, "Web"],
    ["neither", { origin: "Referido" }, "Referido"],
    ["no origin either", { origin: "" }, "Sin campaña"],
  ])("counts %s", (_, fields, key) => {
    expect(campaignKey(lead("a", fields))).toBe(key);
  });
});

describe("campaign groups and returns", () => {
  const leads = [
    lead("a", { tags: ["camp:verano"], value: 375, currency: "PEN" }),
    lead("b", { origin: "Web", value: 50 }),
    lead("c", { tags: ["camp:verano"], stage: "reserva_confirmada", value: 100 }),
    lead("d", { tags: ["camp:verano"], stage: "pago_completado", value: 0 }),
    lead("e", { tags: ["camp:verano"] }),
    lead("f", { origin: "Meta Ads" }),
  ];

  it("group by campaign, most leads first, ties in order of appearance, with conversion and dollar pipeline", () => {
    expect(campaignGroups(leads).map((g) => [g.key, g.leads, g.reservas, g.pipelineUSD, g.conversionPct])).toEqual([
      ["verano", 4, 2, 200, 50],
      ["Web", 1, 0, 50, 0],
      ["Meta Ads", 1, 0, 0, 0],
    ]);
  });

  it("give the cost per lead and the return only where there is spend", () => {
    const rows = campaignReturns(leads, { verano: 300, Web: 0, ajena: 99 });
    expect(rows.map((r) => [r.key, r.spendUSD, r.costPerLead, r.roi])).toEqual([
      ["verano", 300, 75, -100],
      ["Web", 0, undefined, undefined],
      ["Meta Ads", 0, undefined, undefined],
    ]);
    expect(campaignExportRows(rows).map((r) => [r["Campaña"], r["Costo/lead"], r.ROI])).toEqual([
      ["verano", 75, -100],
      ["Web", "", ""],
      ["Meta Ads", "", ""],
    ]);
    expect(Object.keys(campaignExportRows(rows)[0])).toEqual(["Campaña", "Leads", "Reservas", "Conversión %", "Pipeline USD", "Gasto ads USD", "Costo/lead", "ROI"]);
  });

  it("reads a typed spend as 0 or more dollars and stores any campaign name as plain data", () => {
    expect(["120", "12,5", "-4", "abc", ""].map(typedSpend)).toEqual([120, 12.5, 0, 0, 0]);
    const spend = withCampaignSpend({ verano: 10 }, "__proto__", 30);
    expect(Object.getPrototypeOf(spend)).toBe(Object.prototype);
    expect(JSON.parse(JSON.stringify(spend))).toEqual({ verano: 10, ["__proto__"]: 30 });
    expect(campaignReturns([lead("x", { tags: ["camp:__proto__"] })], spend)[0].spendUSD).toBe(30);
    expect(campaignReturns([lead("x", { tags: ["camp:toString"] })], {})[0].spendUSD).toBe(0);
  });
});
