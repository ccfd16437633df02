import { describe, expect, it } from "vitest";
import { dialablePhone, mailAddress, mailLink, telLink, webMailLink, whatsAppLink, whatsAppNumber } from "./links";

describe("phone links", () => {
  it.each([
    ["+51 987 654 321", "+51987654321", "51987654321"],
    ["987654321", "987654321", "987654321"], // no country code is added
    ["(01) 445-7788", "014457788", "014457788"],
    ["Tel: 98 76 54", undefined, undefined], // letters removed: six digits are too short
    ["Cel. 98 765 4321 (Ana)", "987654321", "987654321"],
    ["casa", undefined, undefined],
    ["   ", undefined, undefined],
    ["+123456", "+123456", undefined], // dialable with its "+", but only six digits
    ["+1234567", "+1234567", "1234567"],
    [987654321, "987654321", "987654321"], // a phone imported as a number
    [undefined, undefined, undefined],
  ])("%j → dialable %j, WhatsApp %j", (phone, dialable, wa) => {
    expect(dialablePhone(phone)).toBe(dialable);
    expect(telLink(phone)).toBe(dialable ? "tel:" + dialable : undefined);
    expect(whatsAppNumber(phone)).toBe(wa);
  });

  it("encodes the message of the click-to-chat link", () => {
    expect(whatsAppLink("+51 987 654 321", "Hola Ana, ¿sí? & más")).toBe(
      "https://wa.me/51987654321?text=Hola%20Ana%2C%20%C2%BFs%C3%AD%3F%20%26%20m%C3%A1s",
    );
    expect(whatsAppLink("", "x")).toBeUndefined();
  });
});

describe("mail links", () => {
  const lead = { name: "Ana", preferredLanguage: "Español" };

  it("removes white space from the address and refuses one without an at sign", () => {
    expect(mailAddress(" ana @ correo.pe ")).toBe("ana@correo.pe");
    expect(mailAddress("ana.correo.pe")).toBeUndefined();
    expect(mailAddress("")).toBeUndefined();
    expect(mailAddress(undefined)).toBeUndefined();
    expect(mailAddress(42)).toBeUndefined();
    expect(mailLink({ ...lead, email: "sin-arroba" }, "X")).toBeUndefined();
  });

  it("builds mailto with the encoded subject and body", () => {
    expect(mailLink({ ...lead, email: "ana @correo.pe" }, "Cusco")).toBe(
      "mailto:ana@correo.pe?subject=Tu%20reserva%20%E2%80%94%20Cusco&body=Hola%20Ana%2C%0A%0ATe%20escribo%20respecto%20a%20tu%20consulta%20sobre%20Cusco.%0A%0ASaludos%2C",
    );
  });

  it("builds the web-mail compose address with its five query keys", () => {
    const url = new URL(webMailLink("ana@correo.pe", "Tu reserva — Cusco", "Hola\n\nAdiós"));
    expect([...url.searchParams.keys()]).toEqual(["view", "fs", "to", "su", "body"]);
    expect(url.searchParams.get("view")).toBe("cm");
    expect(url.searchParams.get("fs")).toBe("1");
    expect(url.searchParams.get("to")).toBe("ana@correo.pe");
    expect(url.searchParams.get("su")).toBe("Tu reserva — Cusco");
    expect(url.searchParams.get("body")).toBe("Hola\n\nAdiós");
  });
});
