// Password hashes of the staff accounts: PBKDF2-HMAC-SHA-256 through Web Crypto.
import { withoutAccents } from "../../text";

export const PBKDF2_ITERATIONS = 600_000;
const PREFIX = "pbkdf2:";

function hex(bytes: ArrayBuffer): string {
  return Array.from(new Uint8Array(bytes), (b) => b.toString(16).padStart(2, "0")).join("");
}

/** The hash of `password` with the given salt text, in the stored form. */
export async function hashWithSalt(password: string, salt: string): Promise<string> {
  const encoder = new TextEncoder();
  const material = await crypto.subtle.importKey("raw", encoder.encode(password), "PBKDF2", false, ["deriveBits"]);
  const bits = await crypto.subtle.deriveBits(
    { name: "PBKDF2", hash: "SHA-256", salt: encoder.encode(salt), iterations: PBKDF2_ITERATIONS },
    material,
    256,
  );
  return PREFIX + salt + ":" + hex(bits);
}

/** A fresh hash: the salt is a new random UUID. */
export function hashPassword(password: string): Promise<string> {
  return hashWithSalt(password, crypto.randomUUID());
}

/** Whether `password` matches a stored hash; anything not in the "pbkdf2:" form never does. */
export async function verifyPassword(password: string, stored: string | undefined | null): Promise<boolean> {
  if (!stored || !stored.startsWith(PREFIX)) return false;
  const parts = stored.split(":");
  if (parts.length !== 3 || !parts[1] || !/^[0-9a-f]{64}$/.test(parts[2])) return false;
  try {
    return (await hashWithSalt(password, parts[1])) === stored;
  } catch {
    return false;
  }
}

/**
 * A user name from a full name and a temporary password, for a new account. The name is
 * lower-cased without accents, words joined by "."; dots left at the ends or doubled by removed
 * characters go, and a name with no letter or digit left becomes "usuario".
 */
export function generateCredentials(fullName: string, random: () => number = Math.random): { username: string; password: string } {
  const words = withoutAccents(fullName.toLowerCase())
    .replace(/\s+/g, ".")
    .replace(/[^a-z0-9.]/g, "")
    .replace(/\.{2,}/g, ".")
    .replace(/^\.|\.$/g, "");
  const base = /[a-z0-9]/.test(words) ? words : "usuario";
  const digits = 10 + Math.floor(random() * 90);
  return { username: base + String(Math.min(99, digits)), password: crypto.randomUUID().slice(0, 18) };
}
