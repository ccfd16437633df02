// Campaigns of a catalog program: the channels, the campaign slug, the
// tracked public link (only with an office web origin), the suggested text
// and the enquiries and bookings counted per campaign.
import type { AcquisitionRecord, LeadRecord, TourRecord } from "../core";
import { fieldText, isBooked } from "../core";
import { durationLabel, itineraryLines, priceLabel } from "./catalog";
import { asciiWords } from "./textForms";

export type ChannelKey = "instagram" | "facebook" | "whatsapp" | "tiktok" | "web";

export interface CampaignChannel {
  key: ChannelKey;
  label: string;
  /** Lead origin given to enquiries that come from this channel. */
  origin: string;
}

/** The campaign channels, in the order of the channel select. */
export const ChannelTable: readonly CampaignChannel[] = [
  { key: "instagram", label: "Instagram", origin: "Meta Ads" },
  { key: "facebook", label: "Facebook", origin: "Meta Ads" },
  { key: "whatsapp", label: "WhatsApp", origin: "WhatsApp" },
  { key: "tiktok", label: "TikTok", origin: "TikTok" },
  { key: "web", label: "Sitio web", origin: "Web" },
];

export const DEFAULT_CHANNEL: ChannelKey = "instagram";

export function campaignChannel(key: string): CampaignChannel | undefined {
  return ChannelTable.find((c) => c.key === key);
}

/** "Verano Cusco 2025!" → "verano-cusco-2025": accents dropped, lower case, runs of symbols one "-", at most 60 characters. */
export function campaignSlug(text: string): string {
  return asciiWords(fieldText(text), "-").slice(0, 60).replace(/^-+|-+$/g, "");
}

/** An office web origin without trailing slashes; "" when none is known. */
function originBase(origin: string): string {
  return fieldText(origin).replace(/\/+$/, "");
}

function utmMedium(channel: ChannelKey): string {
  if (channel === "whatsapp") return "messaging";
  if (channel === "web") return "referral";
  return "social";
}

/**
 * The program's public page with the campaign's tracking parameters; empty
 * without an office web origin, a program id, a campaign slug or a known channel.
 */
export function trackedProgramLink(origin: string, programId: string, channelKey: string, campaignName: string): string {
  const base = originBase(origin);
  const slug = campaignSlug(campaignName);
  const channel = campaignChannel(channelKey);
  if (!base || !programId || !slug || !channel) return "";
  return (
    `${base}/tours.php?t=${encodeURIComponent(programId)}` +
    `&utm_source=${channel.key}&utm_medium=${utmMedium(channel.key)}&utm_campaign=${slug}`
  );
}

function channelOpening(channelKey: string, name: string, days: string): string {
  switch (channelKey) {
    case "whatsapp":
      return `Te comparto el programa de ${name} para ${days}.`;
    case "tiktok":
      return `¿Qué puedes conocer en ${days}? Así es el recorrido de ${name}.`;
    case "instagram":
      return `${name} · Tu próxima escapada de ${days}.`;
    case "facebook":
      return `¿Con quién viajarías a ${name}? Tenemos un recorrido de ${days} para compartir.`;
    default:
      return `${name} · Itinerario de ${days}`;
  }
}

type ShareProgram = Pick<TourRecord, "name" | "durationDays" | "description" | "itineraryES" | "includes" | "pricePEN" | "priceUSD">;

/** The suggested campaign text for a channel, its paragraphs separated by a blank line. */
export function programShareText(program: ShareProgram, channelKey: string, link: string): string {
  const name = fieldText(program.name);
  const description = fieldText(program.description).trim();
  const includes = fieldText(program.includes).trim();
  const parts = [
    channelOpening(channelKey, name, durationLabel(program.durationDays)),
    description || (itineraryLines(program.itineraryES)[0] ?? ""),
    includes ? "Incluye " + includes : "",
    priceLabel(program) + " por persona. Sujeto a disponibilidad.",
    link
      ? "Consulta fechas y solicita tu cotización en " + link
      : "Escríbenos con tu fecha y número de viajeros para cotizar.",
  ];
  return parts.filter((part) => part !== "").join("\n\n");
}

/** Enquiries of one campaign: the acquisition of its first lead, how many leads, how many booked. */
export interface CampaignMetric extends AcquisitionRecord {
  count: number;
  sales: number;
}

/** Leads with an acquisition grouped by source, tag and offer, in order of first appearance. */
export function campaignMetrics(leads: readonly LeadRecord[]): CampaignMetric[] {
  const groups = new Map<string, CampaignMetric>();
  for (const lead of leads) {
    const acquisition = lead.acquisition;
    if (!acquisition || typeof acquisition !== "object") continue;
    const key = JSON.stringify([acquisition.source, acquisition.tag, acquisition.offer]);
    let group = groups.get(key);
    if (!group) {
      group = { ...acquisition, count: 0, sales: 0 };
      groups.set(key, group);
    }
    group.count += 1;
    if (isBooked(lead)) group.sales += 1;
  }
  return [...groups.values()];
}

/** "{count} consultas · {sales} reservas · {p} %" of one campaign of the detail view. */
export function campaignMetricLine(metric: Pick<CampaignMetric, "count" | "sales">): string {
  const pct = metric.count > 0 ? Math.round((metric.sales * 100) / metric.count) : 0;
  return `${metric.count} consultas · ${metric.sales} reservas · ${pct} %`;
}

/** Addresses of "Vincular con mi web": the public catalogue, its JSON feed and the embed block; none without an origin. */
export interface WebCatalogLinks {
  catalog: string;
  feed: string;
  embed: string;
}

export function webCatalogLinks(origin: string): WebCatalogLinks | undefined {
  const base = originBase(origin);
  if (!base) return undefined;
  return {
    catalog: `${base}/tours.php`,
    feed: `${base}/tours.php?formato=json`,
    embed: `<script defer src="${base}/catalogo.js?v=15"></script>`,
  };
}
