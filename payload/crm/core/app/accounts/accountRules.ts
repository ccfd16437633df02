// Account operations over the account list: pure except for hashing and fresh ids.
import { generateCredentials, hashPassword, verifyPassword } from "./passwords";
import type { Role, UserRecord } from "./types";

export const ACCOUNT_TEXT = {
  accessRule: "Usa al menos 10 caracteres y repite la misma contraseña.",
  accessFailed: "No se pudo guardar el acceso.",
  badSignIn: "Usuario o contraseña incorrectos",
  emptyNew: "Ingresa una nueva contraseña",
  shortNew: "Mínimo 10 caracteres",
  passwordChanged: "Contraseña actualizada",
  nameMissing: "Escribe el nombre de la persona",
  lastAdmin: "Debe quedar al menos un administrador",
} as const;

export const MIN_PASSWORD = 10;

/** Create-access form: the trimmed first field, or the rule's message. */
export function checkNewAccess(first: string, repeat: string): { password: string } | { error: string } {
  const password = first.trim();
  if (password.length < MIN_PASSWORD || password !== repeat) return { error: ACCOUNT_TEXT.accessRule };
  return { password };
}

/** The account list of a brand-new local copy: the administrator "u1". */
export async function firstAdministrator(password: string): Promise<UserRecord[]> {
  const hash = await hashPassword(password);
  return [{ id: "u1", name: "Gerencia", username: "admin", role: "admin", password: hash, active: true }];
}

/** Sign-in: the account, or null (unknown, inactive and wrong password look the same). */
export async function findSignIn(accounts: readonly UserRecord[], username: string, password: string): Promise<UserRecord | null> {
  const name = username.trim();
  const account = accounts.find((a) => a.username === name);
  if (!account || account.active === false) return null;
  return (await verifyPassword(password, account.password)) ? account : null;
}

/** A chosen new password: the trimmed text, or the message to show. */
export function checkChangedPassword(text: string): { password: string } | { error: string } {
  const password = text.trim();
  if (!password) return { error: ACCOUNT_TEXT.emptyNew };
  if (password.length < MIN_PASSWORD) return { error: ACCOUNT_TEXT.shortNew };
  return { password };
}

export async function changePassword(accounts: readonly UserRecord[], id: string, password: string): Promise<UserRecord[]> {
  const hash = await hashPassword(password);
  return accounts.map((a) => {
    if (a.id !== id) return a;
    const { mustChangePassword: _cleared, ...rest } = a;
    return { ...rest, password: hash };
  });
}

export interface IssuedCredentials {
  account: UserRecord;
  username: string;
  password: string;
}

export async function createAccount(
  accounts: readonly UserRecord[],
  name: string,
  role: Role,
  nowIso: string,
): Promise<{ accounts: UserRecord[]; issued: IssuedCredentials } | { error: string }> {
  const clean = name.trim();
  if (!clean) return { error: ACCOUNT_TEXT.nameMissing };
  const credentials = generateCredentials(clean);
  const account: UserRecord = {
    id: crypto.randomUUID(),
    name: clean,
    username: credentials.username,
    password: await hashPassword(credentials.password),
    role,
    mustChangePassword: true,
    active: true,
    createdAt: nowIso,
  };
  return { accounts: [...accounts, account], issued: { account, ...credentials } };
}

export async function issueNewPassword(
  accounts: readonly UserRecord[],
  id: string,
): Promise<{ accounts: UserRecord[]; issued: IssuedCredentials } | null> {
  const account = accounts.find((a) => a.id === id);
  if (!account) return null;
  const password = generateCredentials(account.name).password;
  const changed: UserRecord = { ...account, password: await hashPassword(password), mustChangePassword: true };
  return {
    accounts: accounts.map((a) => (a.id === id ? changed : a)),
    issued: { account: changed, username: account.username, password },
  };
}

/** Accounts that the dialog offers to remove: not the signed-in one, not "u1". */
export function canOfferRemoval(account: UserRecord, signedInId: string): boolean {
  return account.id !== signedInId && account.id !== "u1";
}

/** The list without the account, or the last-administrator message. */
export function removeAccount(accounts: readonly UserRecord[], id: string): UserRecord[] | { error: string } {
  const account = accounts.find((a) => a.id === id);
  if (!account) return accounts.slice();
  if (account.role === "admin" && accounts.filter((a) => a.role === "admin").length <= 1) return { error: ACCOUNT_TEXT.lastAdmin };
  return accounts.filter((a) => a.id !== id);
}

/** The two lines that the credentials panel copies. */
export function credentialsText(username: string, password: string): string {
  return "Usuario: " + username + "\nContraseña: " + password;
}
