// Stored values read as text. Records that come from workbooks, older backups or a damaged copy
// may carry a number, an object or nothing where a text belongs; every screen and search reads
// such fields through this, so no stored value can break the page that shows it.

/** A stored field as text: strings as they are, numbers and other values written out, "" for none. */
export function fieldText(value: unknown): string {
  if (typeof value === "string") return value;
  if (typeof value === "number") return Number.isFinite(value) ? String(value) : "";
  if (typeof value === "boolean" || typeof value === "bigint") return String(value);
  return "";
}

/** The text with accented letters decomposed and their marks dropped ("Ñandú" → "Nandu"). */
export function withoutAccents(text: string): string {
  return text.normalize("NFD").replace(/\p{M}/gu, "");
}

/** A comma-separated text as its parts: each trimmed, empty ones dropped ("a, ,b" → ["a", "b"]). */
export function commaParts(text: string): string[] {
  return text
    .split(",")
    .map((part) => part.trim())
    .filter(Boolean);
}

/**
 * Orders two texts by their UTF-16 code units, as `<` does: the order of ISO dates and
 * instants, for `sort`. Equal texts keep their order (sort is stable).
 */
export function compareText(a: string, b: string): number {
  return a < b ? -1 : a > b ? 1 : 0;
}
