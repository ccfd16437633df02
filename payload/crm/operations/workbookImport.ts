// Workbooks into the CRM: the sheets of a workbook, as plain rows of cell values, become the
// records of a new snapshot. Accepts the CRM's own export and hand-made sheets with Spanish or
// English headings. Pure: the workbook itself is read elsewhere (in a worker, workbookReader.ts).
import type { AgencySnapshot, LeadRecord, PagoRecord, PassengerRecord, SalidaRecord, StageKey, TourRecord } from "../core";
import { newId, normaliseSnapshot, normaliseStage, nowMs, PipelineStages } from "../core";
import { runSteps, runStepsInSlices, type SliceOptions, type Steps } from "./workbookSlices";

/** A cell as the reader gives it: text, number or boolean ("" for an empty cell). */
export type CellValue = string | number | boolean | null;

/** One sheet of a read workbook: its name and its rows of cells, the first row the headings. */
export interface SheetTable {
  name: string;
  rows: CellValue[][];
}

/** A data row by heading. Has no prototype, so no heading text can reach into other objects. */
export type RowByHeading = Record<string, CellValue>;

/** Every non-empty row below the first, by the texts of the first row; a missing cell is "". */
export function sheetRows(sheet: SheetTable | undefined): RowByHeading[] {
  return runSteps(sheetRowSteps(sheet));
}

function* sheetRowSteps(sheet: SheetTable | undefined): Steps<RowByHeading[]> {
  if (!sheet || sheet.rows.length === 0) return [];
  const headings = (sheet.rows[0] ?? []).map((h) => cellText(h));
  const rows: RowByHeading[] = [];
  for (let r = 1; r < sheet.rows.length; r += 1) {
    const cells = sheet.rows[r];
    yield;
    if (!cells.some((c) => c !== null && c !== undefined && c !== "")) continue;
    const row: RowByHeading = Object.create(null);
    headings.forEach((heading, i) => {
      if (heading === "" || Object.prototype.hasOwnProperty.call(row, heading)) return;
      const value = cells[i];
      row[heading] = value === null || value === undefined ? "" : value;
    });
    rows.push(row);
  }
  return rows;
}

/** The first sheet, in workbook order, whose name in lower case contains one of the words. */
export function findSheet(sheets: readonly SheetTable[], words: readonly string[]): SheetTable | undefined {
  return sheets.find((s) => {
    const name = s.name.toLowerCase();
    return words.some((w) => name.includes(w));
  });
}

export const SHEET_WORDS = {
  tours: ["tours", "catálogo", "catalogo"],
  leads: ["leads", "ventas"],
  passengers: ["pasajeros", "pax"],
  salidas: ["salidas", "operaciones"],
  pagos: ["pagos", "finanzas"],
} as const;

export function cellText(value: unknown): string {
  if (value === null || value === undefined) return "";
  return String(value).trim();
}

export function cellNumber(value: unknown, fallback: number): number {
  if (value === null || value === undefined || (typeof value === "string" && value.trim() === "")) return fallback;
  const n = Number(value);
  return Number.isFinite(n) ? n : fallback;
}

const has = (row: RowByHeading, heading: string) => Object.prototype.hasOwnProperty.call(row, heading);

/** The value of the first heading whose value is not "", 0, false or missing. */
export function firstFilled(row: RowByHeading, headings: readonly string[]): CellValue | undefined {
  for (const h of headings) {
    if (!has(row, h)) continue;
    const v = row[h];
    if (v !== "" && v !== 0 && v !== false && v !== null && v !== undefined) return v;
  }
  return undefined;
}

/** The value of the first heading the row has at all, an empty cell included. */
export function firstPresent(row: RowByHeading, headings: readonly string[]): CellValue | undefined {
  for (const h of headings) if (has(row, h)) return row[h];
  return undefined;
}

const textOf = (row: RowByHeading, headings: readonly string[]) => cellText(firstFilled(row, headings));
const optionalText = (row: RowByHeading, headings: readonly string[]) => textOf(row, headings) || undefined;
const numberOf = (row: RowByHeading, headings: readonly string[], fallback: number) => cellNumber(firstFilled(row, headings), fallback);
const currencyOf = (row: RowByHeading) => (textOf(row, ["Moneda", "moneda"]).toUpperCase() === "PEN" ? "PEN" : "USD");
const threeDigits = (n: number) => String(n).padStart(3, "0");
const sameName = (a: string, b: string) => a.toLowerCase() === b.toLowerCase();

const STAGE_WORDS: Readonly<Record<string, StageKey>> = {
  nuevo: "nuevo",
  "nuevo lead": "nuevo",
  contactado: "seguimiento",
  "contacto inicial": "seguimiento",
  seguimiento: "seguimiento",
  "follow-up": "seguimiento",
  negociación: "seguimiento",
  negociacion: "seguimiento",
  "cotización enviada": "cotizacion_enviada",
  "cotizacion enviada": "cotizacion_enviada",
  "reserva confirmada": "reserva_confirmada",
  "pago completado": "pago_completado",
  ganado: "pago_completado",
  "tour finalizado": "tour_finalizado",
  perdido: "perdido",
};

export function stageFromText(value: unknown): StageKey {
  const text = cellText(value).toLowerCase();
  if (Object.prototype.hasOwnProperty.call(STAGE_WORDS, text)) return STAGE_WORDS[text];
  const byLabel = PipelineStages.find((s) => s.label.toLowerCase() === text);
  if (byLabel) return byLabel.key;
  return normaliseStage(text.replace(/\s+/g, "_"));
}

const ORIGIN_WORDS: Readonly<Record<string, string>> = {
  oficina: "Oficina",
  "meta ads": "Meta Ads",
  tiktok: "TikTok",
  whatsapp: "WhatsApp",
  web: "Web",
  referido: "Referido",
  recomendación: "Referido",
  recomendacion: "Referido",
};

export function originFromText(value: unknown): string {
  const text = cellText(value).toLowerCase();
  return Object.prototype.hasOwnProperty.call(ORIGIN_WORDS, text) ? ORIGIN_WORDS[text] : "Otro";
}

export function departureStatusFromText(value: unknown): SalidaRecord["status"] {
  const text = cellText(value).toLowerCase();
  if (text.includes("curso")) return "En curso";
  if (text.includes("complet")) return "Completada";
  if (text.includes("confirm")) return "Confirmada";
  if (text.includes("cancel")) return "Cancelada";
  return "Planificada";
}

export function movementStatusFromText(value: unknown): PagoRecord["status"] {
  const text = cellText(value).toLowerCase();
  if (text.includes("complet") || text === "pagado") return "Pagado";
  if (text.includes("adelant") || text.includes("parcial") || text.includes("50")) return "Parcial";
  return "Pendiente";
}

export function methodFromText(value: unknown): PagoRecord["method"] {
  const text = cellText(value).toLowerCase();
  const any = (...words: string[]) => words.some((w) => text.includes(w));
  if (any("yape", "plin")) return "Yape/Plin";
  if (any("transfer", "bcp", "interbank")) return "Transferencia";
  if (any("tarjeta", "card")) return "Tarjeta";
  if (any("efectivo", "cash")) return "Efectivo";
  if (any("depós", "deposito")) return "Depósito";
  return "Otro";
}

/** Dietary restrictions of a passenger cell (letter case kept). */
export function dietaryFromText(value: unknown): string[] {
  const text = cellText(value);
  const lower = text.toLowerCase();
  if (text === "" || lower === "ninguna" || lower === "ninguno") return [];
  return text
    .split(/[,;]/)
    .map((part) => part.trim())
    .filter(Boolean);
}

/** The id of the first record of each name, by the name in lower case. */
function firstIdByName(records: readonly { id: string; name: string }[]): Map<string, string> {
  const ids = new Map<string, string>();
  for (const record of records) {
    const key = record.name.toLowerCase();
    if (!ids.has(key)) ids.set(key, record.id);
  }
  return ids;
}

/**
 * Looks up imported leads as `resolveLeadRef` does, without scanning the list for every
 * cell: the first lead of each id and of each name (ignoring case) is indexed once.
 */
class LeadFinder {
  private readonly ids = new Set<string>();
  private readonly names: Map<string, string>;

  constructor(private readonly leads: readonly LeadRecord[]) {
    for (const lead of leads) this.ids.add(lead.id);
    this.names = firstIdByName(leads);
  }

  /** The lead whose name equals the text ignoring case. */
  byName(text: string): string | undefined {
    return this.names.get(text.toLowerCase());
  }

  /** A lead named in a cell: by id, by row number (0 is the first kept lead row), or by name. */
  ref(value: unknown): string | undefined {
    const text = cellText(value);
    if (text === "") return undefined;
    if (this.ids.has(text)) return text;
    const position = Number(text);
    if (Number.isInteger(position) && position >= 0 && position < this.leads.length) return this.leads[position].id;
    return this.byName(text);
  }
}

/** A lead named in a cell: by id, by row number (0 is the first kept lead row), or by name. */
export function resolveLeadRef(leads: readonly LeadRecord[], value: unknown): string | undefined {
  return new LeadFinder(leads).ref(value);
}

export function tourIdByName(tours: readonly TourRecord[], name: string): string | undefined {
  return firstIdByName(tours).get(name.toLowerCase());
}

/** The instant of the import and its UTC date. */
interface ImportTime {
  now: string;
  nowMs: number;
  today: string;
}

/** Fields left undefined are dropped, so they are absent rather than present and empty. */
function withoutUndefined<T extends object>(record: T): T {
  return Object.fromEntries(Object.entries(record).filter(([, v]) => v !== undefined)) as T;
}

function* programsFrom(rows: readonly RowByHeading[], at: ImportTime): Steps<TourRecord[]> {
  const tours: TourRecord[] = [];
  for (const row of rows) {
    yield;
    const name = textOf(row, ["Tour", "tour", "Nombre", "name"]);
    if (!name) continue;
    const k = tours.length;
    const activeCell = firstPresent(row, ["Activo", "activo", "active"]);
    const active =
      activeCell === undefined ? true : activeCell === true || ["sí", "si", "true"].includes(cellText(activeCell).toLowerCase());
    tours.push(
      withoutUndefined({
        id: textOf(row, ["id", "ID"]) || "T" + threeDigits(k + 1),
        name,
        durationDays: numberOf(row, ["Días", "Dias", "dias", "durationDays"], 1),
        type: (textOf(row, ["Tipo", "tipo", "type"]) || "Cultural") as TourRecord["type"],
        priceUSD: numberOf(row, ["Precio USD", "priceUSD"], 0),
        pricePEN: numberOf(row, ["Precio PEN", "pricePEN"], 0),
        costBase: numberOf(row, ["Costo base", "costBase"], 0),
        active,
        minPassengers: numberOf(row, ["Mín. pasajeros", "minPassengers"], 1),
        createdAt: textOf(row, ["createdAt"]) || at.now,
      }),
    );
  }
  return tours;
}

function* leadsFrom(rows: readonly RowByHeading[], at: ImportTime): Steps<LeadRecord[]> {
  const leads: LeadRecord[] = [];
  for (const row of rows) {
    yield;
    const name = textOf(row, ["Nombre", "nombre", "Name"]);
    if (!name) continue;
    const k = leads.length;
    const originText = textOf(row, ["Origen", "origen", "Origin"]);
    const origin = originFromText(originText);
    const originNote = originText !== "" && origin === "Otro" ? "Origen original: " + originText : "";
    const notes = [textOf(row, ["Notas", "notas"]), originNote].filter(Boolean).join(" · ");
    const stageCell = firstPresent(row, ["Etapa", "etapa", "Stage"]);
    leads.push(
      withoutUndefined({
        id: textOf(row, ["id", "ID"]) || newId(),
        name,
        email: optionalText(row, ["Email", "email"]),
        phone: optionalText(row, ["Teléfono", "Telefono", "telefono", "Phone"]),
        origin,
        stage: stageCell === undefined ? "nuevo" : stageFromText(stageCell),
        tourId: optionalText(row, ["tourId", "Tour ID"]),
        travelDate: optionalText(row, ["Fecha viaje", "Fecha Viaje", "travelDate", "Fecha de viaje"]),
        numPassengers: numberOf(row, ["Pasajeros", "pasajeros", "numPassengers"], 1),
        value: numberOf(row, ["Valor", "valor", "value"], 0),
        currency: currencyOf(row),
        notes: notes || undefined,
        assignedTo: optionalText(row, ["Asignado a", "assignedTo"]),
        createdAt: textOf(row, ["createdAt"]) || new Date(at.nowMs - k * 60_000).toISOString(),
        tags: [],
        interactions: [],
        dietaryRestrictions: [],
        preferredLanguage: "Español",
      }),
    );
  }
  return leads;
}

function* passengersFrom(rows: readonly RowByHeading[], leads: LeadFinder, at: ImportTime): Steps<PassengerRecord[]> {
  const passengers: PassengerRecord[] = [];
  for (const row of rows) {
    yield;
    const name = textOf(row, ["Nombre Pasajero", "Nombre", "nombre"]);
    if (!name) continue;
    passengers.push(
      withoutUndefined({
        id: textOf(row, ["id", "ID"]) || newId(),
        name,
        nationality: optionalText(row, ["Nacionalidad", "nacionalidad"]),
        passportNumber: optionalText(row, ["Documento", "Pasaporte", "passportNumber"]),
        dietaryRestrictions: dietaryFromText(firstPresent(row, ["Restricciones Alimentarias", "Restricciones alimentarias", "dietaryRestrictions"])),
        medicalNotes: optionalText(row, ["Notas médicas", "medicalNotes"]),
        language: textOf(row, ["Idioma", "language"]) || "Español",
        salidaId: optionalText(row, ["salidaId", "ID Salida"]),
        leadId: leads.ref(firstPresent(row, ["ID Lead", "leadId", "Id Lead"])),
        createdAt: textOf(row, ["createdAt"]) || at.now,
      }),
    );
  }
  return passengers;
}

function* departuresFrom(rows: readonly RowByHeading[], tours: readonly TourRecord[], at: ImportTime): Steps<SalidaRecord[]> {
  const salidas: SalidaRecord[] = [];
  const tourIds = firstIdByName(tours);
  for (const row of rows) {
    yield;
    if (!textOf(row, ["Código", "codigo", "code", "Tour", "tour", "Fecha Salida", "Fecha salida"])) continue;
    const k = salidas.length;
    const program = textOf(row, ["Tour", "tour"]);
    const date = textOf(row, ["Fecha Salida", "Fecha salida", "departureDate", "Fecha de salida"]);
    const code =
      textOf(row, ["Código", "codigo", "code"]) ||
      (date ? "OP-" + threeDigits(k + 1) + "-" + date.replace(/-/g, "").slice(2) : "SAL-" + (k + 1));
    const tourId = textOf(row, ["tourId"]) || (program ? tourIds.get(program.toLowerCase()) : undefined) || tours[0]?.id || "";
    salidas.push(
      withoutUndefined({
        id: textOf(row, ["id", "ID"]) || newId(),
        code,
        tourId,
        departureDate: date || at.today,
        type: "Salida programada",
        status: departureStatusFromText(textOf(row, ["Estado", "estado", "status"])),
        guide: optionalText(row, ["Guía Asignado", "Guía", "guide", "Guia"]),
        transport: optionalText(row, ["Transporte", "transport"]),
        pickupHotel: optionalText(row, ["Hotel recojo", "pickupHotel"]),
        capacity: numberOf(row, ["Pasajeros Totales", "Capacidad", "capacity"], 12),
        notes: program ? "Tour: " + program : undefined,
        createdAt: textOf(row, ["createdAt"]) || at.now,
        ticket_number: optionalText(row, ["Nº ticket", "ticket_number"]),
        train_provider: optionalText(row, ["Proveedor tren", "train_provider"]),
        transport_provider: optionalText(row, ["Proveedor transporte", "transport_provider"]),
      }),
    );
  }
  return salidas;
}

function movementType(typeText: string, status: PagoRecord["status"]): PagoRecord["type"] {
  if (typeText.includes("saldo")) return "Pago Cliente - Saldo";
  if (typeText.includes("proveedor")) return "Pago a Proveedor";
  if (typeText.includes("guía") || typeText.includes("guia")) return "Pago a Guía/Equipo";
  if (typeText.includes("gasto")) return "Gasto operativo";
  if (status === "Pagado") return "Pago Cliente - Saldo";
  return "Pago Cliente - Adelanto";
}

function* movementsFrom(rows: readonly RowByHeading[], leads: LeadFinder, at: ImportTime): Steps<PagoRecord[]> {
  const pagos: PagoRecord[] = [];
  for (const row of rows) {
    yield;
    const amount = numberOf(row, ["Monto", "monto", "amount"], 0);
    if (!(amount > 0) && !textOf(row, ["Concepto", "concept", "Cliente"])) continue;
    const client = textOf(row, ["Cliente", "cliente"]);
    const status = movementStatusFromText(textOf(row, ["Estado", "estado", "status"]));
    const leadId = leads.ref(firstPresent(row, ["ID Lead", "leadId", "Id Lead"])) ?? (client ? leads.byName(client) : undefined);
    pagos.push(
      withoutUndefined({
        id: textOf(row, ["id", "ID"]) || newId(),
        date: textOf(row, ["Fecha de Pago", "Fecha", "date"]) || at.today,
        type: movementType(textOf(row, ["Tipo", "tipo", "type"]).toLowerCase(), status),
        concept: textOf(row, ["Concepto", "concept"]) || (client ? "Pago de " + client : "Importado desde Excel"),
        amount,
        currency: currencyOf(row),
        method: methodFromText(textOf(row, ["Método de Pago", "Método", "method"])),
        status,
        salidaId: optionalText(row, ["salidaId", "ID Salida"]),
        leadId,
        notes: optionalText(row, ["Notas", "notas"]),
        createdAt: textOf(row, ["createdAt"]) || at.now,
      }),
    );
  }
  return pagos;
}

/** How many records are normalised between two pauses. */
const NORMALISE_CHUNK = 250;

type ImportedCollection = "leads" | "passengers" | "salidas" | "pagos" | "tours";

/**
 * One collection as `normaliseSnapshot` gives it, a chunk of records at a time. The
 * normalisation reads every record on its own, so the chunks joined are the whole.
 */
function* normalisedSteps<K extends ImportedCollection>(key: K, list: readonly object[]): Steps<AgencySnapshot[K]> {
  const out: unknown[] = [];
  for (let i = 0; i < list.length; i += NORMALISE_CHUNK) {
    out.push(...normaliseSnapshot({ [key]: list.slice(i, i + NORMALISE_CHUNK) })[key]);
    yield;
  }
  return out as AgencySnapshot[K];
}

/** The conversion of a read workbook, interruptible between rows. */
function* snapshotSteps(sheets: readonly SheetTable[], at: number): Steps<AgencySnapshot> {
  const instant = new Date(at).toISOString();
  const time: ImportTime = { now: instant, nowMs: at, today: instant.slice(0, 10) };
  const rowsOf = (words: readonly string[]) => sheetRowSteps(findSheet(sheets, words));
  const tours = yield* programsFrom(yield* rowsOf(SHEET_WORDS.tours), time);
  const leads = yield* leadsFrom(yield* rowsOf(SHEET_WORDS.leads), time);
  const finder = new LeadFinder(leads);
  const passengers = yield* passengersFrom(yield* rowsOf(SHEET_WORDS.passengers), finder, time);
  const salidas = yield* departuresFrom(yield* rowsOf(SHEET_WORDS.salidas), tours, time);
  const pagos = yield* movementsFrom(yield* rowsOf(SHEET_WORDS.pagos), finder, time);
  return {
    ...normaliseSnapshot({ notifications: [], custom_fields: [] }),
    leads: yield* normalisedSteps("leads", leads),
    passengers: yield* normalisedSteps("passengers", passengers),
    salidas: yield* normalisedSteps("salidas", salidas),
    pagos: yield* normalisedSteps("pagos", pagos),
    tours: yield* normalisedSteps("tours", tours),
  };
}

/** The snapshot of a read workbook (normalised); sheets it does not recognise give no records. */
export function sheetsToSnapshot(sheets: readonly SheetTable[], at: number = nowMs()): AgencySnapshot {
  return runSteps(snapshotSteps(sheets, at));
}

/** `sheetsToSnapshot` in slices, so that the page keeps answering during a large import. */
export function sheetsToSnapshotInSlices(sheets: readonly SheetTable[], at: number = nowMs(), slices?: SliceOptions): Promise<AgencySnapshot> {
  return runStepsInSlices(snapshotSteps(sheets, at), slices);
}
