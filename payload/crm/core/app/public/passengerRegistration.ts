// What the public passenger page asks of the agency's hosting endpoint, and what it sends:
// the GET "get_public_salida" (the departure the link names) and the POST
// "public_update_passenger" (the traveller's data). The request function is given, so the
// exchange can be driven without a network.
import { commaParts } from "../../text";

/** The part of `fetch` the page uses. */
export type RequestFunction = (url: string, init?: { method?: string; headers?: Record<string, string>; body?: string }) => Promise<{
  ok: boolean;
  status: number;
  json(): Promise<unknown>;
}>;

/** Where the endpoint sits: the stored sync address when there is one, else the page's own host. */
export function registrationEndpoint(syncAddress: string | undefined, pageOrigin: string): string {
  const stored = syncAddress?.trim();
  return stored ? stored : pageOrigin + "/api/crm-sync.php";
}

/** The endpoint's address with one action and its parameters in the query. */
export function actionUrl(endpoint: string, action: string, params: Record<string, string> = {}): string {
  const query = new URLSearchParams({ action, ...params }).toString();
  return endpoint + (endpoint.includes("?") ? "&" : "?") + query;
}

/** The departure as the page shows it. */
export interface PublicDeparture {
  code: string;
  tourName: string;
  departureDate: string;
}

const text = (value: unknown): string => (typeof value === "string" ? value : typeof value === "number" ? String(value) : "");

/**
 * The departure named by the link, or null when the link is of no use: an answer that is not
 * 2xx, no answer at all, or one without a `salida` object.
 */
export async function fetchPublicDeparture(endpoint: string, salidaId: string, request: RequestFunction): Promise<PublicDeparture | null> {
  try {
    const answer = await request(actionUrl(endpoint, "get_public_salida", { salida_id: salidaId }));
    if (!answer.ok) return null;
    const body = (await answer.json()) as { salida?: unknown } | null;
    const salida = body && typeof body === "object" ? body.salida : undefined;
    if (!salida || typeof salida !== "object" || Array.isArray(salida)) return null;
    const s = salida as Record<string, unknown>;
    return { code: text(s.code), tourName: text(s.tour_name), departureDate: text(s.departureDate) };
  } catch {
    return null;
  }
}

/** The country codes of the emergency phone, in the selector's order; the first is preselected. */
export const COUNTRY_CODES: readonly { code: string; country: string; region: string }[] = [
  { code: "+51", country: "Perú", region: "PE" },
  { code: "+1", country: "EE.UU. / Canadá", region: "US" },
  { code: "+34", country: "España", region: "ES" },
  { code: "+52", country: "México", region: "MX" },
  { code: "+54", country: "Argentina", region: "AR" },
  { code: "+56", country: "Chile", region: "CL" },
  { code: "+57", country: "Colombia", region: "CO" },
  { code: "+55", country: "Brasil", region: "BR" },
  { code: "+593", country: "Ecuador", region: "EC" },
  { code: "+591", country: "Bolivia", region: "BO" },
  { code: "+58", country: "Venezuela", region: "VE" },
  { code: "+598", country: "Uruguay", region: "UY" },
  { code: "+595", country: "Paraguay", region: "PY" },
  { code: "+507", country: "Panamá", region: "PA" },
  { code: "+506", country: "Costa Rica", region: "CR" },
  { code: "+44", country: "Reino Unido", region: "GB" },
  { code: "+33", country: "Francia", region: "FR" },
  { code: "+49", country: "Alemania", region: "DE" },
  { code: "+39", country: "Italia", region: "IT" },
  { code: "+31", country: "Países Bajos", region: "NL" },
  { code: "+41", country: "Suiza", region: "CH" },
  { code: "+61", country: "Australia", region: "AU" },
  { code: "+86", country: "China", region: "CN" },
  { code: "+81", country: "Japón", region: "JP" },
  { code: "+82", country: "Corea del Sur", region: "KR" },
  { code: "+91", country: "India", region: "IN" },
];

/** The emoji flag of a two-letter region code (the two regional indicator letters). */
export function regionFlag(region: string): string {
  return String.fromCodePoint(...[...region.toUpperCase()].map((c) => 0x1f1e6 + c.charCodeAt(0) - 65));
}

/** What the phone field keeps of a typed text: digits, spaces and hyphens. */
export function phoneTyping(typed: string): string {
  return typed.replace(/[^\d -]/g, "");
}

/** The full phone number: code + " " + the digits typed, or "" when no digit was typed. */
export function joinPhone(code: string, typed: string): string {
  const digits = typed.replace(/\D/g, "");
  return digits ? code + " " + digits : "";
}

/** The registration form as typed. */
export interface RegistrationForm {
  name: string;
  birthDate: string;
  nationality: string;
  passportNumber: string;
  passportExpiry: string;
  dietary: string;
  medicalNotes: string;
  language: string;
  emergencyName: string;
  phoneCode: string;
  phone: string;
  emergencyRelation: string;
}

export const EMPTY_REGISTRATION: Readonly<RegistrationForm> = Object.freeze({
  name: "",
  birthDate: "",
  nationality: "",
  passportNumber: "",
  passportExpiry: "",
  dietary: "",
  medicalNotes: "",
  language: "Español",
  emergencyName: "",
  phoneCode: COUNTRY_CODES[0].code,
  phone: "",
  emergencyRelation: "",
});

const orNull = (value: string): string | null => (value === "" ? null : value);

/** The body of "public_update_passenger". */
export function registrationBody(salidaId: string, form: RegistrationForm) {
  return {
    salida_id: salidaId,
    passenger: {
      name: form.name.trim(),
      birthDate: orNull(form.birthDate),
      nationality: orNull(form.nationality),
      passportNumber: orNull(form.passportNumber),
      passportExpiry: orNull(form.passportExpiry),
      dietaryRestrictions: commaParts(form.dietary),
      medicalNotes: orNull(form.medicalNotes),
      language: form.language,
      emergencyName: orNull(form.emergencyName),
      emergencyPhone: orNull(joinPhone(form.phoneCode, form.phone)),
      emergencyRelation: orNull(form.emergencyRelation),
    },
  };
}

export const REGISTRATION_TEXT = {
  nameRequired: "Por favor ingresa tu nombre completo",
  refused: "No pudimos guardar tus datos. Intenta de nuevo.",
  offline: "Sin conexión. Revisa tu internet e intenta de nuevo.",
} as const;

/** Sends the form; resolves to null when stored, else the message for the error line. */
export async function sendRegistration(endpoint: string, salidaId: string, form: RegistrationForm, request: RequestFunction): Promise<string | null> {
  if (!form.name.trim()) return REGISTRATION_TEXT.nameRequired;
  let answer;
  try {
    answer = await request(actionUrl(endpoint, "public_update_passenger"), {
      method: "POST",
      headers: { "Content-Type": "application/json" },
      body: JSON.stringify(registrationBody(salidaId, form)),
    });
  } catch {
    return REGISTRATION_TEXT.offline;
  }
  return answer.ok ? null : REGISTRATION_TEXT.refused;
}
