import { describe, expect, it } from "vitest";
import type { LeadRecord } from "../core";
import { lead } from "../core/app/testing/fixtures";
import {
  applyLeadEdit,
  buildNewLead,
  checkLeadDraft,
  draftFromLead,
  formStageOptions,
  newLeadDraft,
  ownerOptions,
  readPassengers,
  readValue,
  splitDiet,
} from "./leadForm";

const admin = { role: "admin", accountId: "u1", userName: "Lucía Demo" };
const seller = { role: "ventas", accountId: "v1", userName: "Mateo Prueba" };
const now = new Date("2030-01-05T15:00:00.000Z");

function stored(over: Partial<LeadRecord> = {}): LeadRecord {
  return lead("l1", {
    name: "Ana",
    phone: "+51 987 654 321",
    origin: "Web",
    stage: "reserva_confirmada",
    tourId: "t1",
    travelDate: "2030-02-01",
    numPassengers: 3,
    value: 900,
    currency: "PEN",
    preferredLanguage: "Inglés",
    dietaryRestrictions: ["Vegano"],
    tags: ["VIP"],
    interactions: [{ id: "i", type: "nota", date: "2030-01-01T00:00:00.000Z", notes: "x", createdBy: "y" }],
    createdAt: "2030-01-01T00:00:00.000Z",
    assignedTo: "v2",
    salidaId: "s1",
    whatsapp: { phone: "51987654321" } as never,
    ...over,
  });
}

describe("save checks", () => {
  it.each([
    [{ name: "  ", phone: "1", email: "" }, "Nombre requerido"],
    [{ name: "Ana", phone: "  ", email: " " }, "Agrega al menos teléfono o email para poder contactar"],
    [{ name: "Ana", phone: "", email: "ana@correo.pe" }, undefined],
    [{ name: "Ana", phone: "999", email: "" }, undefined],
  ])("%o → %s", (draft, message) => {
    expect(checkLeadDraft(draft)).toBe(message);
  });
});

describe("new lead", () => {
  it("with the details hidden: stage nuevo, 2 pax, value 0 USD, Spanish, appended fields", () => {
    const draft = { ...newLeadDraft("Lucía Demo"), name: "Ana", email: "ana@correo.pe" };
    const lead = buildNewLead(draft, admin, now);
    expect(lead).toMatchObject({
      name: "Ana",
      email: "ana@correo.pe",
      origin: "WhatsApp",
      stage: "nuevo",
      numPassengers: 2,
      value: 0,
      currency: "USD",
      preferredLanguage: "Español",
      tags: [],
      interactions: [],
      dietaryRestrictions: [],
      createdAt: now.toISOString(),
      assignedTo: "Lucía Demo",
    });
    expect(lead.id).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-4/);
    expect("tourId" in lead).toBe(false);
    expect("travelDate" in lead).toBe(false);
  });

  it("owner: a seller's own account id; an administrator's choice, else the display name", () => {
    const draft = { ...newLeadDraft("Mateo Prueba"), name: "Ana", phone: "9" };
    expect(buildNewLead({ ...draft, assignedTo: "v2" }, seller, now).assignedTo).toBe("v1");
    expect(buildNewLead({ ...draft, assignedTo: "v2" }, admin, now).assignedTo).toBe("v2");
    expect(buildNewLead({ ...draft, assignedTo: "" }, admin, now).assignedTo).toBe("Lucía Demo");
  });

  it("reads passengers and value as the form does", () => {
    expect([readPassengers(""), readPassengers("0"), readPassengers("-3"), readPassengers("4"), readPassengers("x")]).toEqual([1, 1, 1, 4, 1]);
    expect([readValue(""), readValue("1200.5"), readValue("abc"), readValue("-5")]).toEqual([0, 1200.5, 0, 0]);
  });
});

describe("editing", () => {
  it("fills absent optional texts as empty and an absent language as Spanish", () => {
    const draft = draftFromLead(stored({ email: undefined, preferredLanguage: "", dietaryRestrictions: undefined as never }));
    expect(draft).toMatchObject({ email: "", nationality: "", notes: "", preferredLanguage: "Español", dietaryRestrictions: "" });
  });

  it("reads numbers stored in text fields (imported workbooks) as text, so the save checks work", () => {
    const draft = draftFromLead(stored({ phone: 987654321 as never, name: 2024 as never, email: null as never }));
    expect(draft).toMatchObject({ phone: "987654321", name: "2024", email: "" });
    expect(checkLeadDraft(draft)).toBeUndefined();
  });

  it("a booked lead keeps its locked fields; the travel profile is written; hidden fields stay", () => {
    const lead = stored();
    const draft = {
      ...draftFromLead(lead),
      name: "Ana María",
      stage: "nuevo" as const,
      tourId: "t9",
      travelDate: "2031-01-01",
      numPassengers: "9",
      value: "1",
      currency: "USD" as const,
      pickupHotel: "Hotel Sol",
      dietaryRestrictions: " Vegano, , sin gluten ,",
    };
    const out = applyLeadEdit(lead, draft, "admin");
    expect(out).toMatchObject({
      name: "Ana María",
      stage: "reserva_confirmada",
      tourId: "t1",
      travelDate: "2030-02-01",
      numPassengers: 3,
      value: 900,
      currency: "PEN",
      pickupHotel: "Hotel Sol",
      dietaryRestrictions: ["Vegano", "sin gluten"],
    });
    expect(out.tags).toBe(lead.tags);
    expect(out.interactions).toBe(lead.interactions);
    expect(out.salidaId).toBe("s1");
    expect(out.whatsapp).toBe(lead.whatsapp);
    expect(out.createdAt).toBe(lead.createdAt);
  });

  it("a quoted lead is locked too; an open lead takes the new values", () => {
    const quoted = stored({ stage: "nuevo", trip: { quotes: [{} as never], notices: [] } });
    expect(applyLeadEdit(quoted, { ...draftFromLead(quoted), value: "5" }, "admin").value).toBe(900);
    const open = stored({ stage: "seguimiento" });
    expect(applyLeadEdit(open, { ...draftFromLead(open), value: "5", stage: "perdido", tourId: "" }, "admin")).toMatchObject({
      value: 5,
      stage: "perdido",
    });
    expect("tourId" in applyLeadEdit(open, { ...draftFromLead(open), tourId: "" }, "admin")).toBe(false);
  });

  it("a seller cannot change the owner; an administrator can", () => {
    const lead = stored({ stage: "seguimiento" });
    expect(applyLeadEdit(lead, { ...draftFromLead(lead), assignedTo: "v1" }, "ventas").assignedTo).toBe("v2");
    expect(applyLeadEdit(lead, { ...draftFromLead(lead), assignedTo: "v1" }, "admin").assignedTo).toBe("v1");
  });
});

describe("form choices", () => {
  it("offers no booked stage except the edited lead's own", () => {
    expect(formStageOptions(undefined)).toEqual(["nuevo", "cotizacion_enviada", "seguimiento", "perdido"]);
    expect(formStageOptions(stored({ stage: "pago_completado" }))).toEqual([
      "nuevo",
      "cotizacion_enviada",
      "seguimiento",
      "pago_completado",
      "perdido",
    ]);
  });

  it("lists the current owner first when it is no active member", () => {
    const team = [
      { id: "u1", name: "Lucía Demo", sales: false, active: true },
      { id: "v1", name: "Mateo", sales: true, active: true },
      { id: "v3", name: "Inactivo", sales: true, active: false },
    ];
    expect(ownerOptions("v1", team)).toEqual([
      { value: "u1", label: "Lucía Demo" },
      { value: "v1", label: "Mateo" },
    ]);
    expect(ownerOptions("", team)[0]).toEqual({ value: "", label: "Sin asignar" });
    expect(ownerOptions("Lucía Demo", team)[0]).toEqual({ value: "Lucía Demo", label: "Lucía Demo" });
    expect(ownerOptions("v3", team).map((o) => o.value)).toEqual(["v3", "u1", "v1"]);
  });

  it("splits the diet text at commas", () => {
    expect(splitDiet(" a, ,b ,")).toEqual(["a", "b"]);
  });
});
