// Reading the values of a stored document: a record's fields by their kind (text, number, list
// of texts, nested record…), and everything else as plain JSON. A document may come from local
// storage, a backup, a workbook or an older version, and may be damaged; what comes out of here
// is what the screens can rely on and what survives its own JSON unchanged.

import { commaParts } from "./text";

export type Loose = Record<string, unknown>;

/** How one stored field is read. `required` fields are filled in when missing or unusable. */
export type FieldRule =
  | { kind: "text"; required?: boolean }
  /** A number; a present value that is no usable number takes `fallback`, or is left out. */
  | { kind: "number"; fallback?: number }
  /** A list of texts: numbers written out, entries of any other kind left out. With `splitText`
   * a single text (older copies and imports store one) is read as its comma-separated parts. */
  | { kind: "texts"; required?: boolean; splitText?: boolean }
  /** Custom field values: texts, numbers and booleans under any key. */
  | { kind: "data" }
  /** An object of any content (plain JSON inside). */
  | { kind: "object" }
  /** One nested record, or a list of them (entries that are not objects left out). */
  | { kind: "record"; fields: RecordShape }
  | { kind: "records"; fields: RecordShape; required?: boolean };

export type RecordShape = Readonly<Record<string, FieldRule>>;

export function isObject(value: unknown): value is Loose {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

/** Sets an own property, also for keys such as "__proto__" that plain assignment would not store. */
function put(target: Loose, key: string, value: unknown): void {
  if (key === "__proto__") Object.defineProperty(target, key, { value, writable: true, enumerable: true, configurable: true });
  else target[key] = value;
}

const numberText = /^\s*-?\d{1,15}(?:\.\d+)?\s*$/;

/**
 * A stored number: a finite number (−0 read as 0), or a text that is written as one (older
 * copies and workbooks store some numbers as text); undefined for anything else, including
 * the infinities that a literal such as 1e400 becomes.
 */
export function storedNumber(value: unknown): number | undefined {
  if (typeof value === "number") return Number.isFinite(value) ? value + 0 : undefined;
  if (typeof value === "string" && numberText.test(value)) return Number(value) + 0;
  return undefined;
}

/**
 * A stored text: texts as they are, finite numbers and booleans written out, a date object (a
 * built document may hold one) as its ISO text, the way JSON writes it; undefined for anything else.
 */
export function storedText(value: unknown): string | undefined {
  if (typeof value === "string") return value;
  if (typeof value === "number") return Number.isFinite(value) ? String(value) : undefined;
  if (typeof value === "boolean") return String(value);
  if (value instanceof Date) return Number.isFinite(value.getTime()) ? value.toISOString() : undefined;
  return undefined;
}

/**
 * The list with every entry read again; entries read as undefined are left out. The list itself
 * when nothing changed, so a clean document is not copied.
 */
function mapEntries(list: readonly unknown[], read: (entry: unknown) => unknown): unknown[] {
  let copy: unknown[] | undefined;
  for (let i = 0; i < list.length; i++) {
    const entry = list[i];
    const next = read(entry);
    if (copy === undefined) {
      if (Object.is(next, entry) && i in list) continue;
      copy = list.slice(0, i);
    }
    if (next !== undefined) copy.push(next);
  }
  return copy ?? (list as unknown[]);
}

/** The record with every field read again (undefined leaves the field out); itself when nothing changed. */
function mapFields(record: Loose, read: (key: string, value: unknown) => unknown): Loose {
  let copy: Loose | undefined;
  const keys = Object.keys(record);
  for (let i = 0; i < keys.length; i++) {
    const value = record[keys[i]];
    const next = read(keys[i], value);
    if (copy === undefined) {
      if (Object.is(next, value)) continue;
      copy = {};
      for (let j = 0; j < i; j++) put(copy, keys[j], record[keys[j]]);
    }
    if (next !== undefined) put(copy, keys[i], next);
  }
  return copy ?? record;
}

function customValue(_key: string, value: unknown): unknown {
  if (typeof value === "string" || typeof value === "boolean") return value;
  return typeof value === "number" && Number.isFinite(value) ? value + 0 : undefined;
}

/** Nesting beyond which a stored value is not kept: no record of the agency comes near it. */
const MAX_DEPTH = 64;

/**
 * A value as its JSON text would hold it: non-finite numbers become null and −0 becomes 0,
 * dates become their ISO text, undefined, functions and symbols are left out of objects (null
 * in lists). Undefined when the value itself would be left out. Unchanged values keep their
 * identity.
 */
export function jsonValue(value: unknown, depth = 0): unknown {
  switch (typeof value) {
    case "string":
    case "boolean":
      return value;
    case "number":
      return Number.isFinite(value) ? value + 0 : null;
    case "object":
      break;
    default:
      return undefined;
  }
  if (value === null) return null;
  if (depth >= MAX_DEPTH) return null;
  if (value instanceof Date) return Number.isFinite(value.getTime()) ? value.toISOString() : null;
  if (Array.isArray(value)) return mapEntries(value, (entry) => jsonValue(entry, depth + 1) ?? null);
  const record = mapFields(value as Loose, (_key, entry) => jsonValue(entry, depth + 1));
  // An instance of some class (a built document may hold one): its own fields as a plain record.
  return Object.getPrototypeOf(record) === Object.prototype ? record : Object.fromEntries(Object.entries(record));
}

function readField(rule: FieldRule, value: unknown, depth: number): unknown {
  switch (rule.kind) {
    case "text":
      return storedText(value) ?? (rule.required ? "" : undefined);
    case "number":
      return storedNumber(value) ?? rule.fallback;
    case "texts":
      if (rule.splitText && typeof value === "string") return commaParts(value);
      return Array.isArray(value) ? mapEntries(value, storedText) : [];
    case "data":
      return isObject(value) ? mapFields(value, customValue) : undefined;
    case "object":
      return isObject(value) ? jsonValue(value, depth + 1) : undefined;
    case "record":
      return isObject(value) ? readRecord(value, rule.fields, depth + 1) : undefined;
    case "records":
      return Array.isArray(value)
        ? mapEntries(value, (entry) => (isObject(entry) ? readRecord(entry, rule.fields, depth + 2) : undefined))
        : [];
  }
}

const requiredFields = new WeakMap<RecordShape, string[]>();

function requiredOf(shape: RecordShape): string[] {
  let keys = requiredFields.get(shape);
  if (!keys) {
    keys = Object.keys(shape).filter((key) => "required" in shape[key] && (shape[key] as { required?: boolean }).required);
    requiredFields.set(shape, keys);
  }
  return keys;
}

/**
 * A stored record with its known fields read by their rules and every other field kept as
 * plain JSON: a field holding null is kept as it is (it reads as absent) unless the rule
 * requires a value; a present field of the wrong kind is repaired or left out; a missing
 * required field is filled in. The record itself when it needs nothing.
 */
export function readRecord(input: Loose, shape: RecordShape, depth = 0): Loose {
  let out = mapFields(input, (key, value) => {
    const rule = Object.hasOwn(shape, key) ? shape[key] : undefined;
    if (rule === undefined) return jsonValue(value, depth + 1);
    if (value === null && !("required" in rule && rule.required)) return null;
    return readField(rule, value, depth);
  });
  for (const key of requiredOf(shape)) {
    if (Object.hasOwn(out, key) && out[key] !== null) continue;
    if (out === input) out = { ...input };
    put(out, key, readField(shape[key], undefined, depth));
  }
  return out;
}
