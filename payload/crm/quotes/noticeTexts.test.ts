import { afterEach, describe, expect, it, vi } from "vitest";
import { noticeLink, noticeText } from "./noticeTexts";
import { LINK_NOT_OPENED, NO_VALID_DESTINATION, openExternal } from "./openExternal";
import { item, version } from "./testing/fixtures";
import type { TripNotice, TripNoticeKind } from "./types";

const lead = { id: "1a2b3c4d-0000-4000-8000-000000000000", name: "Ana Quispe", currency: "PEN" as const };

/** Two days in Cusco for 2 travellers in soles: S/ 1,000.00 per person plus an included line. */
const plan = version({
  title: "Cusco clásico",
  start: "2030-02-01",
  valid: "2030-01-20",
  currency: "PEN",
  items: [
    item({ title: "Valle Sagrado", day: 2, until: 2, time: "07:30", detail: "Recojo en el hotel", price: 0 }),
    item({ title: "Llegada a Cusco", day: 1, until: 1, price: 100_000 }),
  ],
  includes: "Traslados",
  excludes: "Vuelos",
  terms: "Cambios sin costo hasta 7 días antes.",
});

const greeting = "Hola, Ana Quispe. Te escribe Valdoranta.\n";
const summary = "Cusco clásico · 01/02/2030 al 02/02/2030 · 2 personas";
const days = "Día 1 · 01/02/2030 · Llegada a Cusco\nDía 2 · 02/02/2030 · 07:30 · Valle Sagrado\nRecojo en el hotel";
const conditions = "Incluye Traslados\nNo incluye Vuelos\nCambios sin costo hasta 7 días antes.";

describe("noticeText", () => {
  it.each<[TripNoticeKind, string]>([
    [
      "Cotización",
      `Esta es tu propuesta para ${summary}\n\n${days}\n\n${conditions}\nTotal del grupo S/ 2,000.00. Válida hasta el 20/01/2030.\n¿Te gustaría ajustar algo del plan?`,
    ],
    ["Itinerario", `Tu itinerario para ${summary}\n\n${days}\n\n${conditions}`],
    ["Seguimiento", "¿Pudiste revisar la propuesta para Cusco clásico? Podemos ajustar fechas, alojamiento o actividades."],
    ["Reserva", `Registramos tu reserva en la agencia para ${summary}. Te avisaremos al confirmar cada servicio con los proveedores.`],
    ["Saldo", "El saldo pendiente de tu viaje a Cusco clásico es S/ 750.50. Si ya abonaste, envíanos la referencia para verificarlo."],
    ["Salida", "Te recordamos que tu viaje a Cusco clásico comienza el 01/02/2030. Revisa tu itinerario y avísanos si tienes alguna consulta."],
    ["Personalizado", ""],
  ])("%s", (kind, body) => {
    expect(noticeText(lead, plan, kind, 75_050, "Valdoranta")).toBe(greeting + body);
  });

  it("one traveller is one persona; a version without conditions leaves only their separators", () => {
    const solo = version({ title: "Paracas", start: "2030-03-01", people: 1, currency: "USD", items: [item({ price: 5_000 })] });
    expect(noticeText(lead, solo, "Itinerario", 0, "Valdoranta")).toBe(`${greeting}Tu itinerario para Paracas · 01/03/2030 · 1 persona\n\nDía 1 · 01/03/2030 · Servicio\n\n`);
  });
});

const notice = (channel: TripNotice["channel"], text = "Hola & adiós?") => ({ kind: "Cotización" as const, channel, text });

describe("noticeLink", () => {
  it.each([
    ["a Peruvian mobile gets 51", "987 654 321", "https://wa.me/51987654321?text=Hola%20%26%20adi%C3%B3s%3F"],
    ["an international number keeps its digits", "+34 (612) 34-56.78", "https://wa.me/34612345678?text=Hola%20%26%20adi%C3%B3s%3F"],
    ["8 digits are enough", "5551 2345", "https://wa.me/55512345?text=Hola%20%26%20adi%C3%B3s%3F"],
    ["9 digits not starting with 9 stay as typed", "812345678", "https://wa.me/812345678?text=Hola%20%26%20adi%C3%B3s%3F"],
    ["7 digits", "9876543", ""],
    ["16 digits", "+1234567890123456", ""],
    ["a leading 0", "0 1234 5678", ""],
    ["no phone", undefined, ""],
  ])("WhatsApp, %s", (_, phone, link) => {
    expect(noticeLink({ ...lead, phone }, notice("WhatsApp"))).toBe(link);
  });

  it.each([
    ["a plain address", "ana.q+viajes@correo-peru.com.pe", "mailto:ana.q+viajes@correo-peru.com.pe?subject=Cotizaci%C3%B3n%20%C2%B7%20V-1A2B3C4D&body=Hola%20%26%20adi%C3%B3s%3F"],
    ["spaces around it are dropped", "  ana@correo.pe ", "mailto:ana@correo.pe?subject=Cotizaci%C3%B3n%20%C2%B7%20V-1A2B3C4D&body=Hola%20%26%20adi%C3%B3s%3F"],
    ["a one-letter top-level domain", "ana@correo.p", ""],
    ["no domain dot", "ana@correo", ""],
    ["a query smuggled into the address", "ana@correo.pe?cc=otro@x.com", ""],
    ["two at signs", "ana@@correo.pe", ""],
    ["no e-mail", undefined, ""],
  ])("Correo, %s", (_, email, link) => {
    expect(noticeLink({ ...lead, email }, notice("Correo"))).toBe(link);
  });

  it("an office notice never has a link, whatever the contact data", () => {
    expect(noticeLink({ ...lead, phone: "987654321", email: "ana@correo.pe" }, notice("Oficina"))).toBe("");
  });

  it("the text goes whole into the link, line feeds included", () => {
    const text = "Línea 1\nLínea 2 · 50%";
    const link = noticeLink({ ...lead, phone: "987654321" }, notice("WhatsApp", text));
    expect(new URL(link).searchParams.get("text")).toBe(text);
  });
});

describe("openExternal", () => {
  afterEach(() => vi.unstubAllGlobals());

  it("opens the link in a window without opener or referrer", () => {
    const open = vi.fn();
    vi.stubGlobal("window", { open });
    expect(openExternal("https://wa.me/51987654321?text=Hola")).toBeNull();
    expect(open).toHaveBeenCalledWith("https://wa.me/51987654321?text=Hola", "_blank", "noopener,noreferrer");
  });

  it.each([[""], ["   "], ["javascript:alert(1)"], ["data:text/html,hola"]])("refuses %j without opening anything", (link) => {
    const open = vi.fn();
    vi.stubGlobal("window", { open });
    expect(openExternal(link)).toBe(NO_VALID_DESTINATION);
    expect(open).not.toHaveBeenCalled();
  });

  it("reports a browser that refuses to open the window", () => {
    vi.stubGlobal("window", {
      open: () => {
        throw new Error("blocked");
      },
    });
    expect(openExternal("mailto:ana@correo.pe")).toBe(LINK_NOT_OPENED);
  });
});
