import { describe, expect, it } from "vitest";
import { campaignLinkNote, catalogCountLine, combinationChoiceLabel, combinationSummary, programExcerpt } from "./catalogNotices";
import { combinePrograms } from "./programCombine";
import { program } from "./testing/fixtures";

describe("programExcerpt", () => {
  it("takes the first 165 characters of the description, else of the itinerary", () => {
    const long = "a".repeat(164) + "bc";
    expect(programExcerpt({ description: long, itineraryES: "Día 1: Lima" })).toBe("a".repeat(164) + "b");
    expect(programExcerpt({ description: "   ", itineraryES: "Día 1: Lima\nDía 2: Cusco" })).toBe("Día 1: Lima\nDía 2: Cusco");
    expect(programExcerpt({ description: undefined, itineraryES: undefined })).toBe("");
  });

  it("never leaves half of an emoji at the cut", () => {
    const text = "x".repeat(164) + "🏔️ montaña";
    expect(programExcerpt({ description: text })).toBe("x".repeat(164));
  });
});

describe("campaignLinkNote", () => {
  const published = { active: true, published: true };
  it.each([
    // program, slug, origin, link → note
    [published, "verano", "https://oficina.example", "https://oficina.example/tours.php?t=p1", ""],
    [published, "", "https://oficina.example", "", "Dale un nombre a la campaña."],
    [{ active: true, published: false }, "verano", "https://oficina.example", "", "Publica primero el programa para generar un enlace."],
    [{ active: false, published: true }, "verano", "https://oficina.example", "https://oficina.example/x", "Publica primero el programa para generar un enlace."],
    [published, "verano", "", "", "Vista de prueba. El enlace con seguimiento se genera en la oficina web."],
    [{ active: true, published: false }, "", "", "", "Dale un nombre a la campaña."],
  ])("%o with slug %j, origin %j", (p, slug, origin, link, note) => {
    expect(campaignLinkNote(p, slug, origin, link)).toBe(note);
  });
});

describe("catalog lines", () => {
  it("counts the programs shown", () => {
    expect(catalogCountLine(0)).toBe("0 programas · Guarda el itinerario una vez para cotizar, preparar tu web y crear campañas.");
  });

  it("summarises a combination with its days and the prices summed in cents", () => {
    const combined = combinePrograms([
      program("a", { durationDays: 1, pricePEN: 0.1, priceUSD: 0 }),
      program("b", { durationDays: 2, pricePEN: 0.2, priceUSD: 50 }),
    ]);
    expect(combinationSummary(combined)).toBe(
      "3 días · S/ 0.30 por persona. Solo se suman las monedas con tarifa en todos los tours. Revisa lo que incluye cada uno.",
    );
    expect(combinationChoiceLabel(program("c", { name: "Colca", durationDays: 1 }))).toBe("Colca · 1 día");
  });
});
