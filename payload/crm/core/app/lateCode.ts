// The heavy libraries (PDF, workbooks) are never evaluated at start-up: the edition carries
// them compressed inside the page and registers here the loader that brings them in on first
// use. Areas reach them only through this module:
//
//   const { jsPDF } = await loadLibrary("pdf");
//
// and mark the control that will need one with `data-warm="pdf"` / `data-warm="xlsx"`, so
// that loading starts as soon as the pointer enters it or focus reaches it. A failed load has
// already been reported to the user (an error toast) when the promise rejects; the next call
// tries again.
import type { jsPDF } from "jspdf";
import type * as XLSX from "xlsx-js-style";

/** What each library module offers once loaded. */
export interface LateLibraries {
  pdf: { jsPDF: typeof jsPDF };
  xlsx: Pick<typeof XLSX, "utils" | "read" | "write" | "writeFile" | "version" | "SSF" | "CFB">;
}

export type LibraryName = keyof LateLibraries;

/** The loader the edition registers at start. */
export interface LateCode {
  load(name: string): Promise<unknown>;
  warm(name: string): void;
  /** The library's script, not evaluated, for a worker of its own to evaluate. */
  source?(name: string): Promise<Blob>;
}

/** Rejection of a load that has already been reported to the user. */
export class LateCodeLoadError extends Error {
  readonly reported = true;
  constructor(
    readonly piece: string,
    cause: unknown,
  ) {
    super(`No se pudo cargar "${piece}": ${cause instanceof Error ? cause.message : String(cause)}`, { cause });
    this.name = "LateCodeLoadError";
  }
}

/** A rejection the user has already been told about (it must not end in the failure overlay). */
export function isReportedLoadFailure(reason: unknown): boolean {
  return reason instanceof LateCodeLoadError || (typeof reason === "object" && reason !== null && (reason as { name?: unknown }).name === "LateCodeLoadError");
}

let lateCode: LateCode | null = null;

export function registerLateCode(next: LateCode | null): void {
  lateCode = next;
}

/** The library's module, loaded once; rejects (after an error toast) when loading fails. */
export function loadLibrary<N extends LibraryName>(name: N): Promise<LateLibraries[N]> {
  if (!lateCode) return Promise.reject(new Error(`No hay cargador de código diferido para "${name}"`));
  return lateCode.load(name) as Promise<LateLibraries[N]>;
}

/** The library's script as a blob, not evaluated in the page (a worker evaluates it). */
export function libraryScript(name: LibraryName): Promise<Blob> {
  if (!lateCode?.source) return Promise.reject(new Error(`No hay cargador de código diferido para "${name}"`));
  return lateCode.source(name);
}

/** Starts loading the library in the background, if it is not loaded yet. */
export function warmLibrary(name: LibraryName): void {
  lateCode?.warm(name);
}
