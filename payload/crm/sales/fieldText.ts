// Lead fields read as text. Records that come from workbooks or older backups may carry a
// phone or a name as a number; the sales screens read every such field through this.

/** A stored field as text: strings as they are, numbers and other values written out, "" for none. */
export function fieldText(value: unknown): string {
  if (typeof value === "string") return value;
  if (value === undefined || value === null) return "";
  if (typeof value === "number" || typeof value === "boolean" || typeof value === "bigint") return String(value);
  return "";
}
