import { describe, expect, it } from "vitest";
import { lead } from "../core/app/testing/fixtures";
import {
  campaignMetricLine,
  campaignMetrics,
  campaignSlug,
  ChannelTable,
  programShareText,
  trackedProgramLink,
  webCatalogLinks,
} from "./campaign";
import { program } from "./testing/fixtures";

describe("ChannelTable", () => {
  it("lists the channels in select order with the origin their enquiries get", () => {
    expect(ChannelTable.map((c) => [c.key, c.label, c.origin])).toEqual([
      ["instagram", "Instagram", "Meta Ads"],
      ["facebook", "Facebook", "Meta Ads"],
      ["whatsapp", "WhatsApp", "WhatsApp"],
      ["tiktok", "TikTok", "TikTok"],
      ["web", "Sitio web", "Web"],
    ]);
  });
});

describe("campaignSlug", () => {
  it.each([
    ["Verano Cusco 2025!", "verano-cusco-2025"],
    ["  Año Nuevo en Ñaña  ", "ano-nuevo-en-nana"],
    ["¡¡¡***!!!", ""],
    ["", ""],
    ["--ya--", "ya"],
    ["a".repeat(59) + " b", "a".repeat(59)], // cut to 60, then the trailing "-" goes
    ["x".repeat(70), "x".repeat(60)],
  ])("%j → %j", (text, slug) => expect(campaignSlug(text)).toBe(slug));
});

describe("trackedProgramLink", () => {
  const origin = "https://oficina.example";
  it.each([
    ["instagram", "social"],
    ["facebook", "social"],
    ["tiktok", "social"],
    ["whatsapp", "messaging"],
    ["web", "referral"],
  ])("channel %s has medium %s", (channel, medium) => {
    expect(trackedProgramLink(origin, "t 1/ñ", channel, "Verano Cusco 2025!")).toBe(
      `${origin}/tours.php?t=t%201%2F%C3%B1&utm_source=${channel}&utm_medium=${medium}&utm_campaign=verano-cusco-2025`,
    );
  });

  it.each([
    ["", "t1", "web", "verano"],
    [origin, "", "web", "verano"],
    [origin, "t1", "web", "!!!"],
    [origin, "t1", "correo", "verano"],
  ])("is empty for origin %j, program %j, channel %j, campaign %j", (o, id, channel, name) => {
    expect(trackedProgramLink(o, id, channel, name)).toBe("");
  });

  it("does not double the slash of an origin written with one", () => {
    expect(trackedProgramLink(origin + "/", "t1", "web", "x")).toBe(`${origin}/tours.php?t=t1&utm_source=web&utm_medium=referral&utm_campaign=x`);
  });
});

describe("programShareText", () => {
  const colca = program("t1", {
    name: "Colca",
    durationDays: 2,
    pricePEN: 390,
    priceUSD: 0,
    description: "Cóndores y aguas termales.",
    includes: "Bus y guía",
    itineraryES: "Día 1: Chivay\nDía 2: Cruz del Cóndor",
  });
  const tail = "Cóndores y aguas termales.\n\nIncluye Bus y guía\n\nS/ 390.00 por persona. Sujeto a disponibilidad.";

  it.each([
    ["whatsapp", "Te comparto el programa de Colca para 2 días."],
    ["tiktok", "¿Qué puedes conocer en 2 días? Así es el recorrido de Colca."],
    ["instagram", "Colca · Tu próxima escapada de 2 días."],
    ["facebook", "¿Con quién viajarías a Colca? Tenemos un recorrido de 2 días para compartir."],
    ["web", "Colca · Itinerario de 2 días"],
  ])("%s opens with %j", (channel, opening) => {
    expect(programShareText(colca, channel, "")).toBe(
      `${opening}\n\n${tail}\n\nEscríbenos con tu fecha y número de viajeros para cotizar.`,
    );
  });

  it("ends with the link when there is one", () => {
    expect(programShareText(colca, "web", "https://x.example/tours.php?t=t1").endsWith(
      "\n\nConsulta fechas y solicita tu cotización en https://x.example/tours.php?t=t1",
    )).toBe(true);
  });

  it("uses the first itinerary line without a description and drops empty parts", () => {
    const bare = { ...colca, description: "", includes: "", pricePEN: 0, durationDays: 1 };
    expect(programShareText(bare, "web", "")).toBe(
      "Colca · Itinerario de 1 día\n\nChivay\n\nTarifa pendiente por persona. Sujeto a disponibilidad.\n\nEscríbenos con tu fecha y número de viajeros para cotizar.",
    );
  });
});

describe("campaignMetrics", () => {
  const acq = (source: string, tag: string, offer: string) => ({ source, tag, offer, channel: "Meta Ads", version: 1 });
  const leads = [
    lead("l1", { acquisition: acq("instagram", "verano", "t1"), stage: "reserva_confirmada" }),
    lead("l2"), // no attribution
    lead("l3", { acquisition: acq("instagram", "verano", "t2") }),
    lead("l4", { acquisition: { ...acq("instagram", "verano", "t1"), version: 3 }, stage: "tour_finalizado" }),
    lead("l5", { acquisition: acq("tiktok", "verano", "t1"), stage: "perdido" }),
    lead("l6", { acquisition: acq("instagram", "verano", "t1"), stage: "seguimiento" }),
  ];

  it("groups by source, tag and offer in order of first appearance, counting enquiries and bookings", () => {
    expect(campaignMetrics(leads)).toEqual([
      { ...acq("instagram", "verano", "t1"), count: 3, sales: 2 }, // fields of the first lead
      { ...acq("instagram", "verano", "t2"), count: 1, sales: 0 },
      { ...acq("tiktok", "verano", "t1"), count: 1, sales: 0 },
    ]);
  });

  it("does not merge groups whose parts only join the same way", () => {
    const tricky = [lead("a", { acquisition: acq("a|b", "c", "t") }), lead("b", { acquisition: acq("a", "b|c", "t") })];
    expect(campaignMetrics(tricky)).toHaveLength(2);
  });

  it.each([
    [3, 2, "3 consultas · 2 reservas · 67 %"],
    [8, 1, "8 consultas · 1 reservas · 13 %"],
    [1, 0, "1 consultas · 0 reservas · 0 %"],
  ])("%i enquiries and %i bookings: %s", (count, sales, line) => {
    expect(campaignMetricLine({ count, sales })).toBe(line);
  });
});

describe("webCatalogLinks", () => {
  it("gives the catalogue, its feed and the embed block for an office origin", () => {
    expect(webCatalogLinks("https://oficina.example/")).toEqual({
      catalog: "https://oficina.example/tours.php",
      feed: "https://oficina.example/tours.php?formato=json",
      embed: '<script defer src="https://oficina.example/catalogo.js?v=15"></script>',
    });
  });

  it("gives nothing without an origin, as in both editions", () => {
    expect(webCatalogLinks("")).toBeUndefined();
  });
});
