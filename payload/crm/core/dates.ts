// Calendar dates ("YYYY-MM-DD", Lima calendar) and instants (ISO texts, UTC).
// Nothing here reads the device's time zone.
import { nowMs } from "./clock";
import { fieldText } from "./text";
import type { DateText } from "./types";

const LIMA = "America/Lima";
const DAY_MS = 86_400_000;

/**
 * Lima has kept UTC−5 without daylight saving since 1 April 1994, 00:00 local time (04:00 UTC).
 * From then on its wall time is read by arithmetic; only earlier instants need the browser's
 * time-zone data, whose first use costs a new page tens of milliseconds.
 */
const LIMA_FIXED_SINCE = Date.UTC(1994, 3, 1, 4);
const LIMA_OFFSET_MS = -5 * 3_600_000;
/** Four-digit years only: the ISO text of later instants has a sign and six digits. */
const YEAR_10000 = Date.UTC(10000, 0, 1);

let limaHistory: Intl.DateTimeFormat | null = null;

function historicLimaParts(ms: number): Intl.DateTimeFormatPart[] {
  limaHistory ??= new Intl.DateTimeFormat("en-CA", {
    timeZone: LIMA,
    year: "numeric",
    month: "2-digit",
    day: "2-digit",
    hour: "2-digit",
    minute: "2-digit",
    second: "2-digit",
    hourCycle: "h23",
  });
  return limaHistory.formatToParts(ms);
}

const dateShape = /^\d{4}-\d{2}-\d{2}$/;

function limaFields(at: number | Date | string): Record<string, string> | undefined {
  // A text without a time part is already a calendar date; reading it as an
  // instant would take UTC midnight, which is the previous evening in Lima.
  if (typeof at === "string" && dateShape.test(at)) {
    if (!isRealDate(at)) return undefined;
    const [year, month, day] = at.split("-");
    return { year, month, day, hour: "00", minute: "00", second: "00" };
  }
  const ms = at instanceof Date ? at.getTime() : typeof at === "string" ? Date.parse(at) : at;
  if (!Number.isFinite(ms) || Math.abs(ms) > 8.64e15) return undefined;
  if (ms >= LIMA_FIXED_SINCE && ms + LIMA_OFFSET_MS < YEAR_10000) {
    const wall = new Date(ms + LIMA_OFFSET_MS).toISOString();
    return { year: wall.slice(0, 4), month: wall.slice(5, 7), day: wall.slice(8, 10), hour: wall.slice(11, 13), minute: wall.slice(14, 16), second: wall.slice(17, 19) };
  }
  const fields: Record<string, string> = {};
  for (const part of historicLimaParts(ms)) fields[part.type] = part.value;
  return fields;
}

/**
 * The Lima calendar date of an instant (ms, Date or ISO text); a date text
 * without a time part is that date itself; "" when invalid.
 */
export function limaDate(at: number | Date | string): DateText {
  const f = limaFields(at);
  return f ? `${f.year}-${f.month}-${f.day}` : "";
}

/** The Lima wall time of an instant as "YYYY-MM-DD HH:MM" (a bare date is its 00:00); "" when invalid. */
export function limaDateTime(at: number | Date | string): string {
  const f = limaFields(at);
  return f ? `${f.year}-${f.month}-${f.day} ${f.hour}:${f.minute}` : "";
}

/** The Lima wall time of an instant as "YYYY-MM-DD HH:MM:SS"; "" when invalid. */
export function limaDateTimeSeconds(at: number | Date | string): string {
  const f = limaFields(at);
  return f ? `${f.year}-${f.month}-${f.day} ${f.hour}:${f.minute}:${f.second}` : "";
}

/** Today's date in the time zone America/Lima, read from the CRM clock. */
export function todayLima(): DateText {
  return limaDate(nowMs());
}

/** Lima wall time of the CRM clock as "YYYY-MM-DD HH:MM". */
export function nowLimaDateTime(): string {
  return limaDateTime(nowMs());
}

/**
 * The date plus n calendar days, computed at 12:00 UTC so no daylight-saving
 * change can move it. A day past the month's end rolls over (2024-02-30 is
 * 2024-03-01). "" when the date does not read as a date or n is not an integer.
 */
export function addDays(date: string, n: number): DateText {
  if (typeof date !== "string" || !dateShape.test(date) || !Number.isInteger(n)) return "";
  const noon = Date.parse(`${date}T12:00:00Z`);
  if (!Number.isFinite(noon)) return "";
  const result = new Date(noon + n * DAY_MS);
  const year = result.getUTCFullYear();
  if (!Number.isFinite(year) || year < 0 || year > 9999) return "";
  return result.toISOString().slice(0, 10);
}

/** Whether a text is a real calendar date "YYYY-MM-DD" (2024-02-30 is not). */
export function isRealDate(date: unknown): date is DateText {
  return typeof date === "string" && date !== "" && addDays(date, 0) === date;
}

/** "dd/mm/yyyy" of a date or of an instant's date part; "Sin fecha" when empty. */
export function formatDate(date: string | null | undefined): string {
  const text = fieldText(date);
  if (!text) return "Sin fecha";
  return text.slice(0, 10).split("-").reverse().join("/");
}

/** Goal key of a month: "YYYY-MM-" followed by the currency code. */
export function goalKey(date: DateText, currency: string): string {
  return `${date.slice(0, 7)}-${currency}`;
}
