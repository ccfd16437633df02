// Reading the values of a stored document: a record's fields by their kind (text, number, list
// of texts, nested record…), and everything else as plain JSON. A document may come from local
// storage, a backup, a workbook or an older version, and may be damaged; what comes out of here
// is what the screens can rely on and what survives its own JSON unchanged.

export type Loose = Record<string, unknown>;

/** How one stored field is read. `required` fields are filled in when missing or unusable. */
export type FieldRule =
  | { kind: "text"; required?: boolean }
  /** A number; a present value that is no usable number takes `fallback`, or is left out. */
  | { kind: "number"; fallback?: number }
  /** A list of texts: numbers written out, entries of any other kind left out. */
  | { kind: "texts"; required?: boolean }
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

/** A stored text: texts as they are, finite numbers and booleans written out; undefined for anything else. */
export function storedText(value: unknown): string | undefined {
  if (typeof value === "string") return value;
  if (typeof value === "number") return Number.isFinite(value) ? String(value) : undefined;
  if (typeof value === "boolean") return String(value);
  return undefined;
}

function textList(value: unknown): string[] {
  if (!Array.isArray(value)) return [];
  const texts: string[] = [];
  for (const entry of value) {
    const text = storedText(entry);
    if (text !== undefined) texts.push(text);
  }
  return texts;
}

function customData(value: Loose): Loose {
  const data: Loose = {};
  for (const key of Object.keys(value)) {
    const entry = value[key];
    if (typeof entry === "string" || typeof entry === "boolean") put(data, key, entry);
    else if (typeof entry === "number" && Number.isFinite(entry)) put(data, key, entry + 0);
  }
  return data;
}

/** Nesting beyond which a stored value is not kept: no record of the agency comes near it. */
const MAX_DEPTH = 64;

/**
 * A value as its JSON text would hold it: non-finite numbers become null and −0 becomes 0,
 * dates become their ISO text, undefined, functions and symbols are left out of objects (null
 * in lists). Undefined when the value itself would be left out. Unchanged values keep their
 * identity, so a clean document is not copied.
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
  if (Array.isArray(value)) {
    let copy: unknown[] | undefined;
    for (let i = 0; i < value.length; i++) {
      const entry: unknown = value[i];
      const clean = jsonValue(entry, depth + 1) ?? null;
      if (copy === undefined && !Object.is(clean, entry)) copy = value.slice(0, i);
      copy?.push(clean);
    }
    return copy ?? value;
  }
  const record = value as Loose;
  let changed = Object.getPrototypeOf(record) !== Object.prototype;
  const keys = Object.keys(record);
  const cleaned: unknown[] = new Array(keys.length);
  for (let i = 0; i < keys.length; i++) {
    const entry = record[keys[i]];
    cleaned[i] = jsonValue(entry, depth + 1);
    if (!Object.is(cleaned[i], entry)) changed = true;
  }
  if (!changed) return record;
  const copy: Loose = {};
  for (let i = 0; i < keys.length; i++) if (cleaned[i] !== undefined) put(copy, keys[i], cleaned[i]);
  return copy;
}

function readField(rule: FieldRule, value: unknown, depth: number): unknown {
  switch (rule.kind) {
    case "text":
      return storedText(value) ?? (rule.required ? "" : undefined);
    case "number":
      return storedNumber(value) ?? rule.fallback;
    case "texts":
      return textList(value);
    case "data":
      return isObject(value) ? customData(value) : undefined;
    case "object":
      return isObject(value) ? jsonValue(value, depth + 1) : undefined;
    case "record":
      return isObject(value) ? readRecord(value, rule.fields, depth + 1) : undefined;
    case "records":
      return Array.isArray(value)
        ? value.filter(isObject).map((entry) => readRecord(entry, rule.fields, depth + 2))
        : [];
  }
}

/**
 * A copy of a stored record with its known fields read by their rules and every other field
 * kept as plain JSON. A field holding null is kept as it is (it reads as absent) unless the
 * rule requires a value; a present field of the wrong kind is repaired or left out; a missing
 * required field is filled in.
 */
export function readRecord(input: Loose, shape: RecordShape, depth = 0): Loose {
  const out: Loose = {};
  for (const key of Object.keys(input)) {
    const value = input[key];
    const rule = Object.hasOwn(shape, key) ? shape[key] : undefined;
    let read: unknown;
    if (rule === undefined) read = jsonValue(value, depth + 1);
    else if (value === null && !("required" in rule && rule.required)) read = null;
    else read = readField(rule, value, depth);
    if (read !== undefined) put(out, key, read);
  }
  for (const key of Object.keys(shape)) {
    const rule = shape[key];
    if ("required" in rule && rule.required && (!Object.hasOwn(out, key) || out[key] === null)) {
      put(out, key, readField(rule, undefined, depth));
    }
  }
  return out;
}
