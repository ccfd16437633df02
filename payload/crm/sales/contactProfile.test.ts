import { describe, expect, it } from "vitest";
import type { LeadRecord } from "../core";
import { addTag, interactionLabel, interactionWhen, profileSavePath, registerInteraction, removeTag } from "./contactProfile";

const lead = { id: "l1", name: "Ana", stage: "nuevo", interactions: [], tags: [] } as unknown as LeadRecord;

describe("tags", () => {
  it("adds trimmed tags once, compared exactly", () => {
    let tags = addTag([], "VIP");
    tags = addTag(tags, "VIP");
    expect(tags).toEqual(["VIP"]);
    tags = addTag(tags, "  vip ");
    expect(tags).toEqual(["VIP", "vip"]);
    expect(addTag(tags, "   ")).toEqual(["VIP", "vip"]);
    expect(removeTag(tags, "VIP")).toEqual(["vip"]);
  });
});

describe("history", () => {
  it("registers a trimmed text first and sets lastContact; a blank text changes nothing", () => {
    const now = new Date("2030-01-05T15:00:00.000Z");
    const once = registerInteraction(lead, "llamada", "  Llamé a Ana ", "Lucía", now);
    const twice = registerInteraction(once, "nota", "Segunda", "Lucía", now);
    expect(twice.interactions.map((i) => [i.type, i.notes])).toEqual([
      ["nota", "Segunda"],
      ["llamada", "Llamé a Ana"],
    ]);
    expect(once.lastContact).toBe(now.toISOString());
    expect(registerInteraction(lead, "nota", "  ", "Lucía", now)).toBe(lead);
    expect(lead.interactions).toEqual([]);
  });

  it("labels the five types and shows unknown ones as stored", () => {
    expect(["llamada", "whatsapp", "email", "cotizacion", "nota", "sms"].map(interactionLabel)).toEqual([
      "Llamada",
      "WhatsApp",
      "Email",
      "Cotización enviada",
      "Nota",
      "sms",
    ]);
  });

  it("writes the moment in Lima time; imported entries without a readable date show what they have", () => {
    expect(interactionWhen("2030-01-05T15:30:00.000Z")).toBe(
      new Date("2030-01-05T15:30:00.000Z").toLocaleString("es-PE", { timeZone: "America/Lima", day: "2-digit", month: "2-digit", year: "numeric", hour: "2-digit", minute: "2-digit" }),
    );
    expect(interactionWhen("2030-01-05T15:30:00.000Z")).toContain("05/01/2030");
    expect(interactionWhen("ayer")).toBe("ayer");
    expect(interactionWhen(undefined)).toBe("Sin fecha");
  });
});

describe("profile save path", () => {
  it("goes to updateLead when syncing at once or when the stage changed", () => {
    expect(profileSavePath(lead, { ...lead, tags: ["VIP"] }, false)).toBe("applyUpdate");
    expect(profileSavePath(lead, lead, true)).toBe("updateLead");
    expect(profileSavePath(lead, { ...lead, stage: "pago_completado" }, false)).toBe("updateLead");
  });
});
