import { describe, expect, it } from "vitest";
import type { LeadRecord } from "../core";
import { emailBody, emailSubject, messageTripName, templateText } from "./templates";

type L = Pick<LeadRecord, "name" | "travelDate" | "value" | "currency" | "preferredLanguage">;
const es: L = { name: "Ana", value: 1200.5, currency: "USD", preferredLanguage: "Español", travelDate: "2030-05-10" };
const en: L = { ...es, name: "John", preferredLanguage: "Inglés" };
const bare = (l: L): L => ({ ...l, travelDate: undefined, value: 0 });

describe("message templates", () => {
  it.each([
    [es, "cotizacion", "Hola Ana, aquí tienes la cotización de Cusco 4D para 2030-05-10. Cualquier ajuste me avisas."],
    [bare(es), "cotizacion", "Hola Ana, aquí tienes la cotización de Cusco 4D. Cualquier ajuste me avisas."],
    [en, "cotizacion", "Hello John, here is the quote for Cusco 4D for 2030-05-10. Happy to adjust anything you need."],
    [es, "confirmacion", "Hola Ana, ¡tu reserva de Cusco 4D el 2030-05-10 está confirmada! En breve te pedimos datos de pasajeros. ¡Bienvenidos!"],
    [bare(en), "confirmacion", "Hello John, your reservation for Cusco 4D is confirmed. We will send passenger details next. Welcome aboard!"],
    [es, "adelanto", "Hola Ana, para confirmar tu reserva de Cusco 4D (USD 1,200.5), por favor envíanos el adelanto cuando puedas. ¡Gracias!"],
    [bare(es), "adelanto", "Hola Ana, para confirmar tu reserva de Cusco 4D, por favor envíanos el adelanto cuando puedas. ¡Gracias!"],
    [en, "adelanto", "Hello John, to confirm your reservation for Cusco 4D (USD 1,200.5), please send the deposit when you can. Thank you!"],
    [en, "hola-inicial", "Hello John, we received your request about Cusco 4D. Do you have a few minutes to chat?"],
    [es, "seguimiento", "Hola Ana, te escribo para dar seguimiento a Cusco 4D. ¿Te gustaría que te reserve cupos?"],
  ] as const)("%o %s", (lead, key, text) => {
    expect(templateText(key, lead, "Cusco 4D", "en-US")).toBe(text);
  });

  it("writes the amount with up to three decimals in the given locale", () => {
    expect(templateText("adelanto", { ...es, value: 3500.1234, currency: "PEN" }, "X", "en-US")).toContain("(PEN 3,500.123)");
  });

  it("falls back to the lead's language for the trip name; French gets Spanish", () => {
    expect(messageTripName("—", en)).toBe("your trip");
    expect(messageTripName("", es)).toBe("tu viaje");
    const fr = { ...es, preferredLanguage: "Francés" };
    expect(templateText("hola-inicial", fr, "—")).toBe("Hola Ana, recibimos tu solicitud sobre tu viaje. ¿Tienes unos minutos para conversar?");
    expect(templateText("hola-inicial", en, undefined)).toContain("about your trip.");
  });
});

describe("contact e-mail", () => {
  it("subject and body in both languages, with fallbacks for a missing title", () => {
    expect(emailSubject("Cusco 4D")).toBe("Tu reserva — Cusco 4D");
    expect(emailSubject("—")).toBe("Tu reserva — Agencia de Viajes");
    expect(emailBody(es, "Cusco 4D")).toBe("Hola Ana,\n\nTe escribo respecto a tu consulta sobre Cusco 4D.\n\nSaludos,");
    expect(emailBody(en, "")).toBe("Hello John,\n\nI'm writing regarding your inquiry about our tours.\n\nBest regards,");
    expect(emailBody(es, "—")).toContain("sobre nuestros tours.");
  });
});
