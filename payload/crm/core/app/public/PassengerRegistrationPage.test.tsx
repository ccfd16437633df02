// @vitest-environment happy-dom
// The registration page against a stub endpoint: the requests it makes, what it shows for each
// kind of answer, and what it sends.
import { describe, expect, it } from "vitest";
import { act } from "react";
import { mountSettled } from "../testing/mount";
import { PassengerRegistrationPage, REGISTRATION_PAGE_TITLE } from "./PassengerRegistrationPage";
import { COUNTRY_CODES, actionUrl, joinPhone, phoneTyping, regionFlag, registrationBody, registrationEndpoint, EMPTY_REGISTRATION, type RequestFunction } from "./passengerRegistration";

const ENDPOINT = "https://agencia.example/api/crm-sync.php";
const DEPARTURE = { salida: { code: "CUS-0412", tour_name: "Cusco Clásico", departureDate: "2030-04-12" } };

type Answer = { status: number; body?: unknown } | "offline";
const answer = (a: Answer) =>
  a === "offline" ? Promise.reject(new TypeError("Failed to fetch")) : Promise.resolve({ ok: a.status >= 200 && a.status < 300, status: a.status, json: async () => a.body });

/** A stub endpoint: the first answer for the GET, the next ones for the POSTs. */
function stub(...answers: Answer[]) {
  const calls: { url: string; init?: Parameters<RequestFunction>[1] }[] = [];
  const request: RequestFunction = (url, init) => {
    calls.push({ url, init });
    return answer(answers[Math.min(calls.length - 1, answers.length - 1)]);
  };
  return { request, calls };
}

async function open(request: RequestFunction, salidaId = "s-1") {
  return (await mountSettled(<PassengerRegistrationPage salidaId={salidaId} request={request} endpoint={ENDPOINT} />)).container;
}

function type(input: Element | null, value: string) {
  const element = input as HTMLInputElement;
  const proto = element instanceof HTMLTextAreaElement ? HTMLTextAreaElement.prototype : element instanceof HTMLSelectElement ? HTMLSelectElement.prototype : HTMLInputElement.prototype;
  Object.getOwnPropertyDescriptor(proto, "value")!.set!.call(element, value);
  element.dispatchEvent(new Event(element instanceof HTMLSelectElement ? "change" : "input", { bubbles: true }));
}

async function send(container: HTMLElement) {
  await act(async () => container.querySelector<HTMLButtonElement>('button[type="submit"]')!.click());
}

describe("the departure the link names", () => {
  it("asks the endpoint for it and shows it in the form", async () => {
    const { request, calls } = stub({ status: 200, body: DEPARTURE });
    const page = await open(request);
    expect(calls.map((c) => [c.url, c.init?.method ?? "GET"])).toEqual([[ENDPOINT + "?action=get_public_salida&salida_id=s-1", "GET"]]);
    expect(document.title).toBe(REGISTRATION_PAGE_TITLE);
    expect(document.body.style.margin).toMatch(/^0(px)?$/);
    expect(page.querySelector('[data-testid="registration-departure"]')!.textContent).toBe("Salida: CUS-0412Tour: Cusco ClásicoFecha: 2030-04-12");
    expect(page.textContent).toContain("Completa tus datos de pasajero");
  });

  it.each<[string, Answer]>([
    ["a 404", { status: 404, body: DEPARTURE }],
    ["a 500", { status: 500 }],
    ["no connection", "offline"],
    ["an answer without a departure", { status: 200, body: { ok: true } }],
    ["a departure that is no object", { status: 200, body: { salida: "CUS" } }],
    ["an answer that is no JSON object", { status: 200, body: null }],
  ])("ends on the invalid-link card for %s", async (_case, reply) => {
    const page = await open(stub(reply).request);
    expect(page.querySelector('[data-testid="registration-invalid"]')?.textContent).toBe(
      "Link no válidoEsta salida no existe o el link expiró. Contacta a tu agencia de viajes.",
    );
    expect(page.querySelector("form")).toBeNull();
  });

  it("says it is loading while the endpoint has not answered", async () => {
    const page = await open(() => new Promise(() => {}));
    expect(page.textContent).toBe("Cargando...");
  });
});

describe("sending the traveller's data", () => {
  it("refuses a blank name without sending anything", async () => {
    const { request, calls } = stub({ status: 200, body: DEPARTURE });
    const page = await open(request);
    act(() => type(page.querySelector("#reg-name"), "   "));
    await send(page);
    expect(page.querySelector('[role="alert"]')!.textContent).toBe("Por favor ingresa tu nombre completo");
    expect(calls).toHaveLength(1);
  });

  it("posts the form as JSON and thanks the traveller on a 2xx answer", async () => {
    const { request, calls } = stub({ status: 200, body: DEPARTURE }, { status: 201, body: {} });
    const page = await open(request);
    act(() => {
      type(page.querySelector("#reg-name"), "  Ana Ríos ");
      type(page.querySelector("#reg-passportNumber"), "PE123");
      type(page.querySelector("#reg-dietary"), "Vegetariano, , sin gluten");
      type(page.querySelector('[aria-label="Código de país"]'), "+34");
      type(page.querySelector("#reg-phone"), "612-345 678");
      type(page.querySelector("#reg-language"), "Inglés");
    });
    await send(page);
    expect(calls[1].url).toBe(ENDPOINT + "?action=public_update_passenger");
    expect(calls[1].init).toMatchObject({ method: "POST", headers: { "Content-Type": "application/json" } });
    expect(JSON.parse(calls[1].init!.body!)).toEqual({
      salida_id: "s-1",
      passenger: {
        name: "Ana Ríos",
        birthDate: null,
        nationality: null,
        passportNumber: "PE123",
        passportExpiry: null,
        dietaryRestrictions: ["Vegetariano", "sin gluten"],
        medicalNotes: null,
        language: "Inglés",
        emergencyName: null,
        emergencyPhone: "+34 612345678",
        emergencyRelation: null,
      },
    });
    expect(page.querySelector('[data-testid="registration-done"]')!.textContent).toBe(
      "✅¡Datos registrados!Gracias. Tu información fue guardada correctamente para la salida CUS-0412.",
    );
  });

  it.each<[string, Answer, string]>([
    ["a refusing endpoint", { status: 422 }, "No pudimos guardar tus datos. Intenta de nuevo."],
    ["no connection", "offline", "Sin conexión. Revisa tu internet e intenta de nuevo."],
  ])("keeps the form filled after %s", async (_case, reply, message) => {
    const page = await open(stub({ status: 200, body: DEPARTURE }, reply).request);
    act(() => type(page.querySelector("#reg-name"), "Ana"));
    await send(page);
    expect(page.querySelector('[role="alert"]')!.textContent).toBe(message);
    expect(page.querySelector<HTMLInputElement>("#reg-name")!.value).toBe("Ana");
    const button = page.querySelector<HTMLButtonElement>('button[type="submit"]')!;
    expect([button.disabled, button.textContent]).toEqual([false, "Enviar mis datos"]);
  });

  it("shows Guardando... and takes no second press while sending", async () => {
    let release: (v: unknown) => void = () => {};
    const calls: string[] = [];
    const request: RequestFunction = (url) => {
      calls.push(url);
      if (calls.length === 1) return answer({ status: 200, body: DEPARTURE });
      return new Promise((resolve) => (release = resolve)).then(() => ({ ok: true, status: 200, json: async () => ({}) }));
    };
    const page = await open(request);
    act(() => type(page.querySelector("#reg-name"), "Ana"));
    await send(page);
    const button = page.querySelector<HTMLButtonElement>('button[type="submit"]')!;
    expect([button.disabled, button.textContent]).toEqual([true, "Guardando..."]);
    await send(page);
    expect(calls).toHaveLength(2);
    await act(async () => release(null));
    expect(page.textContent).toContain("¡Datos registrados!");
  });
});

describe("the endpoint and the phone", () => {
  it.each([
    [" https://sync.agencia.pe/crm.php ", "https://sync.agencia.pe/crm.php"],
    ["", "https://oficina.agencia.pe/api/crm-sync.php"],
    [undefined, "https://oficina.agencia.pe/api/crm-sync.php"],
  ])("stored sync address %j → %s", (stored, endpoint) => {
    expect(registrationEndpoint(stored, "https://oficina.agencia.pe")).toBe(endpoint);
  });

  it("adds the action to an address that already has a query, and encodes the id", () => {
    expect(actionUrl("https://a.pe/sync.php?key=1", "get_public_salida", { salida_id: "a&b" })).toBe("https://a.pe/sync.php?key=1&action=get_public_salida&salida_id=a%26b");
  });

  it.each([
    ["+51", "999 888-777", "+51 999888777"],
    ["+1", "(555) 010", "+1 555010"],
    ["+51", "  - ", ""],
  ])("joinPhone(%s, %j) = %j", (code, typed, phone) => {
    expect(joinPhone(code, typed)).toBe(phone);
  });

  it("keeps only digits, spaces and hyphens while typing", () => {
    expect(phoneTyping("+51 (999) 888-777 ext.")).toBe("51 999 888-777 ");
  });

  it("lists the country codes with Peru first and their flags", () => {
    expect(COUNTRY_CODES).toHaveLength(26);
    expect(COUNTRY_CODES[0]).toEqual({ code: "+51", country: "Perú", region: "PE" });
    expect(regionFlag("PE")).toBe("🇵🇪");
    expect(new Set(COUNTRY_CODES.map((c) => c.code)).size).toBe(26);
  });

  it("sends empty lists and nulls for an untouched form", () => {
    expect(registrationBody("x", { ...EMPTY_REGISTRATION, name: "Ana" }).passenger).toMatchObject({ dietaryRestrictions: [], emergencyPhone: null, language: "Español" });
  });
});
