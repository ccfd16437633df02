// Campaign attribution: which campaign a lead counts under, and what each campaign brought in
// against what was spent on advertising.
import type { LeadRecord } from "../core";
import { fieldText, inDollars, isBooked, roundTwoDecimals } from "../core";

const CAMPAIGN_TAG = "camp:";
// "[Campaña: Verano]" written into the notes by the public quote-request page; any letter case.
const NOTED_CAMPAIGN = /\[campaña:\s*([^\]]*)\]/iu;

/**
 * The campaign a lead counts under: its first "camp:" tag without the prefix ("sin-nombre" when
 * nothing follows), else the name in a "[Campaña: …]" note, else its origin, else "Sin campaña".
 */
export function campaignKey(lead: Pick<LeadRecord, "tags" | "notes" | "origin">): string {
  const tags = Array.isArray(lead.tags) ? lead.tags : [];
  const tag = tags.find((t) => typeof t === "string" && t.startsWith(CAMPAIGN_TAG));
  if (tag !== undefined) return tag.slice(CAMPAIGN_TAG.length).trim() || "sin-nombre";
  const noted = NOTED_CAMPAIGN.exec(fieldText(lead.notes))?.[1]?.trim();
  if (noted) return noted;
  return fieldText(lead.origin).trim() || "Sin campaña";
}

export interface CampaignGroup {
  key: string;
  label: string;
  leads: number;
  reservas: number;
  pipelineUSD: number;
  conversionPct: number;
}

/** Leads grouped by campaign, most leads first (ties keep the order of first appearance). */
export function campaignGroups(leads: readonly LeadRecord[]): CampaignGroup[] {
  const groups = new Map<string, CampaignGroup>();
  for (const lead of leads) {
    const key = campaignKey(lead);
    let group = groups.get(key);
    if (!group) groups.set(key, (group = { key, label: key, leads: 0, reservas: 0, pipelineUSD: 0, conversionPct: 0 }));
    group.leads += 1;
    if (isBooked(lead)) group.reservas += 1;
    group.pipelineUSD += inDollars(Number(lead.value) || 0, lead.currency);
  }
  return [...groups.values()]
    .map((g) => ({ ...g, conversionPct: Math.round((g.reservas * 100) / g.leads) }))
    .sort((a, b) => b.leads - a.leads);
}

export interface CampaignReturn extends CampaignGroup {
  spendUSD: number;
  /** Spend per lead in dollars, two decimals; undefined without spend. */
  costPerLead?: number;
  /** Pipeline minus spend in dollars, two decimals; undefined without spend. */
  roi?: number;
}

/** The spend stored for a campaign: a finite number of dollars, else 0. */
export function campaignSpendOf(spend: Readonly<Record<string, unknown>>, key: string): number {
  const value = Object.prototype.hasOwnProperty.call(spend, key) ? spend[key] : undefined;
  return typeof value === "number" && Number.isFinite(value) ? value : 0;
}

/** Each campaign with its advertising spend, its cost per lead and its return on that spend. */
export function campaignReturns(leads: readonly LeadRecord[], spend: Readonly<Record<string, unknown>>): CampaignReturn[] {
  return campaignGroups(leads).map((g) => {
    const spendUSD = campaignSpendOf(spend, g.key);
    const row: CampaignReturn = { ...g, spendUSD };
    if (spendUSD > 0 && g.leads > 0) row.costPerLead = roundTwoDecimals(spendUSD / g.leads);
    if (spendUSD > 0) row.roi = roundTwoDecimals(g.pipelineUSD - spendUSD);
    return row;
  });
}

/** The typed "Gasto ads" of a campaign: a number of dollars, 0 or more (anything else is 0). */
export function typedSpend(text: string): number {
  const value = Number(String(text).trim().replace(",", "."));
  return Number.isFinite(value) && value > 0 ? value : 0;
}

/** The snapshot's spend map with one campaign's spend set. Keys are plain data, whatever the
 * campaign is called ("__proto__" included). */
export function withCampaignSpend(spend: Readonly<Record<string, number>>, key: string, dollars: number): Record<string, number> {
  return Object.fromEntries([...Object.entries(spend).filter(([k]) => k !== key), [key, dollars]]);
}

/** The rows of the campaigns' "Excel" export. */
export function campaignExportRows(rows: readonly CampaignReturn[]): Record<string, string | number>[] {
  return rows.map((r) => ({
    Campaña: r.label,
    Leads: r.leads,
    Reservas: r.reservas,
    "Conversión %": r.conversionPct,
    "Pipeline USD": roundTwoDecimals(r.pipelineUSD),
    "Gasto ads USD": r.spendUSD,
    "Costo/lead": r.costPerLead ?? "",
    ROI: r.roi ?? "",
  }));
}
