import { describe, expect, it, vi } from "vitest";
import { parseWorkerAnswer, readWorkbookSheets, READ_TIMEOUT_TEXT, WORKBOOK_WORKER_SOURCE, type WorkerLike } from "./workbookReader";

/** A worker that records what it is sent and answers only when told to. */
function fakeWorker() {
  const sent: unknown[] = [];
  const worker: WorkerLike & { terminated: number } = {
    terminated: 0,
    onmessage: null,
    onerror: null,
    postMessage: (message) => sent.push(message),
    terminate: () => {
      worker.terminated += 1;
    },
  };
  return { worker, sent, answer: (data: unknown) => worker.onmessage?.({ data }) };
}

const library = async () => new Blob(["export const read = () => {};"], { type: "text/javascript" });

describe("readWorkbookSheets", () => {
  it("ends a worker that does not answer in time with a Spanish message", async () => {
    const timers: { fn: () => void; ms: number }[] = [];
    const { worker, answer } = fakeWorker();
    const reading = readWorkbookSheets(new ArrayBuffer(4), {
      library,
      createWorker: () => worker,
      limitMs: 5000,
      setTimer: (fn, ms) => timers.push({ fn, ms }),
      clearTimer: () => undefined,
    });
    await vi.waitFor(() => expect(timers).toHaveLength(1));
    expect(timers[0].ms).toBe(5000);
    timers[0].fn();
    await expect(reading).rejects.toMatchObject({ userMessage: READ_TIMEOUT_TEXT });
    expect(worker.terminated).toBe(1);
    // A late answer changes nothing.
    answer(JSON.stringify({ ok: true, sheets: [] }));
    expect(worker.terminated).toBe(1);
  });

  it("hands the worker a copy of the bytes and the library, and gives back its sheets", async () => {
    const { worker, sent, answer } = fakeWorker();
    const bytes = new Uint8Array([1, 2, 3]).buffer;
    const cleared: unknown[] = [];
    const reading = readWorkbookSheets(bytes, { library, createWorker: () => worker, setTimer: () => "t", clearTimer: (h) => cleared.push(h) });
    await vi.waitFor(() => expect(sent).toHaveLength(1));
    const message = sent[0] as { library: Blob; bytes: ArrayBuffer };
    expect(message.library).toBeInstanceOf(Blob);
    expect([...new Uint8Array(message.bytes)]).toEqual([1, 2, 3]);
    expect(message.bytes).not.toBe(bytes);
    answer(JSON.stringify({ ok: true, sheets: [{ name: "Leads", rows: [["Nombre"], ["Ana"]] }] }));
    await expect(reading).resolves.toEqual([{ name: "Leads", rows: [["Nombre"], ["Ana"]] }]);
    expect(worker.terminated).toBe(1);
    expect(cleared).toEqual(["t"]);
  });

  it.each([
    ["a failure report", JSON.stringify({ ok: false, error: "Unsupported file" })],
    ["something that is not text", { ok: true, sheets: [] }],
    ["text that is not JSON", "{no"],
  ])("refuses %s from the worker", async (_label, data) => {
    const { worker, sent, answer } = fakeWorker();
    const reading = readWorkbookSheets(new ArrayBuffer(1), { library, createWorker: () => worker, setTimer: () => 1, clearTimer: () => undefined });
    await vi.waitFor(() => expect(sent).toHaveLength(1));
    answer(data);
    await expect(reading).rejects.toBeInstanceOf(Error);
    expect(worker.terminated).toBe(1);
  });

  it("checks a large answer in slices, after the worker is ended", async () => {
    const { worker, sent, answer } = fakeWorker();
    const rows = [["Nombre", "Monto"], ...Array.from({ length: 300 }, (_, i) => [`Cliente ${i}`, i === 7 ? { no: "plano" } : i])];
    const terminatedAtPauses: number[] = [];
    let clock = 0;
    const reading = readWorkbookSheets(new ArrayBuffer(1), {
      library,
      createWorker: () => worker,
      setTimer: () => 1,
      clearTimer: () => undefined,
      slices: { budgetMs: 10, now: () => (clock += 1), pause: async () => void terminatedAtPauses.push(worker.terminated) },
    });
    await vi.waitFor(() => expect(sent).toHaveLength(1));
    answer(JSON.stringify({ ok: true, sheets: [{ name: "Pagos", rows }] }));
    const sheets = await reading;
    expect(sheets).toEqual([{ name: "Pagos", rows: rows.map((r) => r.map((c) => (typeof c === "object" ? "" : c))) }]);
    // The clock moves 1 ms a reading: some thirty pauses, each with the worker already ended.
    expect(terminatedAtPauses.length).toBeGreaterThan(10);
    expect(new Set(terminatedAtPauses)).toEqual(new Set([1]));
  });

  it("rejects when the worker itself fails", async () => {
    const { worker, sent } = fakeWorker();
    const reading = readWorkbookSheets(new ArrayBuffer(1), { library, createWorker: () => worker, setTimer: () => 1, clearTimer: () => undefined });
    await vi.waitFor(() => expect(sent).toHaveLength(1));
    worker.onerror?.({ message: "SyntaxError" });
    await expect(reading).rejects.toThrow(/SyntaxError/);
    expect(worker.terminated).toBe(1);
  });
});

describe("parseWorkerAnswer", () => {
  it("keeps only plain cells: texts, finite numbers and booleans", () => {
    const answer = JSON.stringify({ ok: true, sheets: [{ name: "Pagos", rows: [["Monto", "Pagado", "Nota", "Lista"], [12.5, true, null, [1]], "no es fila", [{ a: 1 }]] }, { rows: 3 }] });
    expect(parseWorkerAnswer(answer)).toEqual([
      { name: "Pagos", rows: [["Monto", "Pagado", "Nota", "Lista"], [12.5, true, "", ""], [], [""]] },
      { name: "", rows: [] },
    ]);
  });

  it("reads a __proto__ key of the answer as data, never as a prototype", () => {
    const sheets = parseWorkerAnswer('{"ok":true,"sheets":[{"name":"x","rows":[],"__proto__":{"polluted":true}}],"__proto__":{"polluted":true}}');
    expect(sheets).toEqual([{ name: "x", rows: [] }]);
    expect(({} as { polluted?: boolean }).polluted).toBeUndefined();
  });
});

describe("the worker's code", () => {
  it("reads with the library it is given and answers JSON text, failures included", async () => {
    const posted: unknown[] = [];
    const scope: { onmessage?: (e: { data: unknown }) => Promise<void>; postMessage: (m: unknown) => void } = { postMessage: (m) => posted.push(m) };
    const reader = {
      read: (bytes: Uint8Array) => {
        if (bytes[0] === 0) throw new Error("Unsupported file");
        return { SheetNames: ["Leads"], Sheets: { Leads: "hoja" } };
      },
      utils: { sheet_to_json: (sheet: string, options: object) => [["Nombre"], ["Ana", sheet, JSON.stringify(options)]] },
    };
    // The worker's code run against a stand-in global scope and module loader.
    new Function("self", "URL", "import_", WORKBOOK_WORKER_SOURCE.replace("await import(url)", "await import_(url)"))(
      scope,
      { createObjectURL: () => "blob:x", revokeObjectURL: () => undefined },
      async () => reader,
    );
    await scope.onmessage!({ data: { library: new Blob([]), bytes: new Uint8Array([1]).buffer } });
    await scope.onmessage!({ data: { library: new Blob([]), bytes: new Uint8Array([0]).buffer } });
    expect(posted.map((p) => JSON.parse(p as string))).toEqual([
      { ok: true, sheets: [{ name: "Leads", rows: [["Nombre"], ["Ana", "hoja", JSON.stringify({ header: 1, raw: true, defval: "", blankrows: false })]] }] },
      { ok: false, error: "Unsupported file" },
    ]);
  });
});
