// Reading a chosen workbook without letting it reach into the page. The spreadsheet reader has
// known faults with crafted files (it can be made to write into the objects every script shares,
// or to spin for minutes on a crafted text). So the workbook is read in a dedicated worker made
// from the page's own code: the worker evaluates its own copy of the reader, receives the file's
// bytes and answers with JSON text of plain rows, which the page checks cell by cell. A worker
// that has not answered within the time limit is ended, and nothing has changed.
import type { CellValue, SheetTable } from "./workbookImport";
import { mapSteps, runSteps, runStepsInSlices, type SliceOptions, type Steps } from "./workbookSlices";

/** How long a workbook may take to be read. */
export const WORKBOOK_READ_LIMIT_MS = 45_000;

export const READ_TIMEOUT_TEXT =
  "El Excel tardó demasiado en leerse y la lectura se detuvo. No se cambió ningún dato; revisa el archivo o divídelo en partes más pequeñas.";

/** A failure whose text is meant for the person importing. */
export class WorkbookReadError extends Error {
  constructor(
    message: string,
    readonly userMessage?: string,
  ) {
    super(message);
    this.name = "WorkbookReadError";
  }
}

/**
 * The worker's code. It is given the reader's script (a blob it evaluates itself) and the
 * workbook's bytes, and answers one JSON text: { ok, sheets: [{ name, rows }] } or { ok, error }.
 * Written as plain text so that it stays exactly what runs in the worker.
 */
export const WORKBOOK_WORKER_SOURCE = `
self.onmessage = async (event) => {
  let answer;
  try {
    const data = event.data || {};
    const url = URL.createObjectURL(data.library);
    let reader;
    try {
      reader = await import(url);
    } finally {
      URL.revokeObjectURL(url);
    }
    const book = reader.read(new Uint8Array(data.bytes), { type: "array", cellFormula: false, cellHTML: false, cellStyles: false, cellDates: false });
    const sheets = book.SheetNames.map((name) => ({
      name: String(name),
      rows: reader.utils.sheet_to_json(book.Sheets[name], { header: 1, raw: true, defval: "", blankrows: false }),
    }));
    answer = JSON.stringify({ ok: true, sheets });
  } catch (error) {
    answer = JSON.stringify({ ok: false, error: String((error && error.message) || error) });
  }
  self.postMessage(answer);
};
`;

/** What the page needs of a worker (tests pass a fake one). */
export interface WorkerLike {
  postMessage(message: unknown, transfer?: Transferable[]): void;
  terminate(): void;
  onmessage: ((event: { data: unknown }) => void) | null;
  onerror: ((event: unknown) => void) | null;
}

export interface ReaderDeps {
  /** The reader's script, not evaluated in the page. */
  library: () => Promise<Blob>;
  createWorker: () => WorkerLike;
  limitMs?: number;
  setTimer?: (fn: () => void, ms: number) => unknown;
  clearTimer?: (handle: unknown) => void;
  /** How the answer is checked in slices (tests pass their own clock and pause). */
  slices?: SliceOptions;
}

/** A worker made from the page's own code (a blob: address; no file is fetched). */
export function createWorkbookWorker(): WorkerLike {
  const url = URL.createObjectURL(new Blob([WORKBOOK_WORKER_SOURCE], { type: "text/javascript" }));
  // A classic worker: a module worker made from a blob: address does not start in pages
  // opened from disk, while a classic one may still import the reader's module.
  const worker = new Worker(url, { name: "lector-excel" });
  const terminate = worker.terminate.bind(worker);
  // The address is released once the worker is done with, answered or not.
  worker.terminate = () => {
    terminate();
    URL.revokeObjectURL(url);
  };
  return worker as unknown as WorkerLike;
}

function plainCell(value: unknown): CellValue {
  if (typeof value === "string" || typeof value === "boolean") return value;
  if (typeof value === "number") return Number.isFinite(value) ? value : "";
  return "";
}

/** The worker's answer, as sheets of plain cells; anything else is refused. */
export function parseWorkerAnswer(answer: unknown): SheetTable[] {
  return runSteps(answerSteps(answer));
}

/** `parseWorkerAnswer`, interruptible between rows. */
function* answerSteps(answer: unknown): Steps<SheetTable[]> {
  if (typeof answer !== "string") throw new WorkbookReadError("respuesta del lector no es texto");
  const parsed: unknown = JSON.parse(answer);
  if (!parsed || typeof parsed !== "object") throw new WorkbookReadError("respuesta del lector sin forma");
  const { ok, sheets, error } = parsed as { ok?: unknown; sheets?: unknown; error?: unknown };
  if (ok !== true) throw new WorkbookReadError("el lector no pudo leer el libro: " + String(error));
  if (!Array.isArray(sheets)) throw new WorkbookReadError("respuesta del lector sin hojas");
  const tables: SheetTable[] = [];
  for (const sheet of sheets) {
    const { name, rows } = (sheet ?? {}) as { name?: unknown; rows?: unknown };
    tables.push({
      name: typeof name === "string" ? name : "",
      rows: Array.isArray(rows) ? yield* mapSteps(rows, (row) => (Array.isArray(row) ? row.map(plainCell) : [])) : [],
    });
  }
  return tables;
}

/** The sheets of a workbook, read in a worker of its own within the time limit. */
export async function readWorkbookSheets(bytes: ArrayBuffer, deps: ReaderDeps): Promise<SheetTable[]> {
  const {
    limitMs = WORKBOOK_READ_LIMIT_MS,
    setTimer = (fn, ms) => setTimeout(fn, ms),
    clearTimer = (h) => clearTimeout(h as ReturnType<typeof setTimeout>),
  } = deps;
  const library = await deps.library();
  const copy = bytes.slice(0);
  const worker = deps.createWorker();
  return new Promise<SheetTable[]>((resolve, reject) => {
    let done = false;
    let timer: unknown;
    const finish = (outcome: () => void) => {
      if (done) return;
      done = true;
      clearTimer(timer);
      worker.onmessage = null;
      worker.onerror = null;
      worker.terminate();
      outcome();
    };
    timer = setTimer(() => finish(() => reject(new WorkbookReadError("el lector no respondió a tiempo", READ_TIMEOUT_TEXT))), limitMs);
    // The answer is checked once the worker is ended, in slices: a large workbook gives
    // tens of thousands of rows.
    worker.onmessage = (event) => finish(() => resolve(runStepsInSlices(answerSteps(event.data), deps.slices)));
    worker.onerror = (event) => finish(() => reject(new WorkbookReadError("el lector falló: " + String((event as { message?: unknown })?.message ?? event))));
    worker.postMessage({ library, bytes: copy }, [copy]);
  });
}
