// Every storage key of the CRM besides the snapshot, with its format and default.
import { isObject, storedText } from "../../storedValues";
import type { UserRecord } from "../accounts/types";
import { linkOrigin } from "../startup/routes";
import { storageArea } from "./storageArea";

export const USERS_KEY = "valdoranta-users";
export const CURRENT_USER_KEY = "valdoranta-current-user";
export const CLOUD_KEY = "valdoranta-cloud";
export const CONCEPTS_KEY = "valdoranta-common-concepts";
export const THEME_KEY = "crm-theme";

export type Theme = "light" | "dark";

/** Cloud-sync settings: always disabled in these editions. */
export interface CloudSettings {
  enabled: boolean;
  customUrl: string;
}

export const DEFAULT_CLOUD: CloudSettings = { enabled: false, customUrl: "" };

export const DEFAULT_CONCEPTS: readonly string[] = [
  "Adelanto reserva Cusco Clásico",
  "Saldo Machu Picchu Full Day",
  "Pago proveedor transporte bus",
  "Gasto guía local",
  "Comisión Meta Ads / TikTok",
  "Entrada Machu Picchu + guía",
  "Alimentación grupo",
  "Seguro de viaje",
  "Reembolso cliente cancelación",
  "Gasto operativo imprevisto",
  "Hotel pickup grupo",
  "Vuelos internos",
];

function readJson(key: string): unknown {
  try {
    const text = storageArea().getItem(key);
    return text == null ? undefined : JSON.parse(text);
  } catch (error) {
    console.error(`[storageService] no se pudo leer ${key}`, error);
    return undefined;
  }
}

/** Writes a key; storage errors are logged and reported as false. */
export function writeKey(key: string, value: string): boolean {
  try {
    storageArea().setItem(key, value);
    return true;
  } catch (error) {
    console.error(`[storageService] no se pudo escribir ${key}`, error);
    return false;
  }
}

/**
 * A stored account as the pages read it: entries without a text id and user name are no
 * account; a display name, password or role of another kind reads as text (a password that is
 * no text never verifies; a missing name shows the user name).
 */
function readAccount(value: unknown): UserRecord | undefined {
  if (!isObject(value) || typeof value.id !== "string" || typeof value.username !== "string") return undefined;
  return {
    ...value,
    name: storedText(value.name) ?? value.username,
    password: typeof value.password === "string" ? value.password : "",
    role: storedText(value.role) ?? "",
  } as UserRecord;
}

/** Where an unreadable account list is kept before start-up writes the list back. */
export const UNREADABLE_USERS_KEY = "valdoranta-users.ilegible";

export function readAccounts(): UserRecord[] {
  let text: string | null = null;
  try {
    text = storageArea().getItem(USERS_KEY);
    const list = text == null ? [] : JSON.parse(text);
    return Array.isArray(list) ? list.flatMap((entry) => readAccount(entry) ?? []) : [];
  } catch (error) {
    console.error("[storageService] account list could not be read", error);
    if (text) writeKey(UNREADABLE_USERS_KEY, text);
    return [];
  }
}

export function writeAccounts(accounts: readonly UserRecord[]): boolean {
  return writeKey(USERS_KEY, JSON.stringify(accounts));
}

export function readCurrentUserId(): string {
  try {
    return storageArea().getItem(CURRENT_USER_KEY) || "u1";
  } catch {
    return "u1";
  }
}

export function writeCurrentUserId(id: string): void {
  writeKey(CURRENT_USER_KEY, id);
}

export function readConcepts(): string[] {
  const list = readJson(CONCEPTS_KEY);
  return Array.isArray(list) && list.every((x) => typeof x === "string") ? list : [...DEFAULT_CONCEPTS];
}

export function writeConcepts(list: readonly string[]): void {
  writeKey(CONCEPTS_KEY, JSON.stringify(list));
}

export function readCloud(): CloudSettings {
  const value = readJson(CLOUD_KEY) as Partial<CloudSettings> | undefined;
  return {
    enabled: false,
    customUrl: value && typeof value.customUrl === "string" ? value.customUrl : DEFAULT_CLOUD.customUrl,
  };
}

export function writeCloud(settings: CloudSettings): void {
  writeKey(CLOUD_KEY, JSON.stringify(settings));
}

export function readTheme(): Theme {
  try {
    return storageArea().getItem(THEME_KEY) === "dark" ? "dark" : "light";
  } catch {
    return "light";
  }
}

export function writeTheme(theme: Theme): void {
  writeKey(THEME_KEY, theme);
}

/** Applies a theme to the page at once: the class "dark" on the root element. */
export function applyTheme(theme: Theme): void {
  document.documentElement.classList.toggle("dark", theme === "dark");
}

/** Origin used to build the public passenger link: origin + "/#pasajero/" + departure id. */
export function publicLinkOrigin(url?: string): string {
  return linkOrigin(url, readCloud().customUrl, window.location);
}
