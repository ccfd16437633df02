// Types of lateCodeBuild.mjs for the TypeScript tests beside it.
export const COPYABLE_PACKAGES: Set<string>;
export const PAGE_ONLY_PACKAGES: Set<string>;
export const LATE_ONLY_PACKAGES: Set<string>;
export const LATE_CODE_MODULE: string;

export interface BuiltPiece {
  name: string;
  kind: "module" | "app";
  code: string;
  raw: number;
  gzip: number;
  base64: string;
  modules: Set<string>;
  required?: string[];
}

export function repoId(top: string, id: string): string | null;
export function packageOf(id: string): string | null;
export function compress(bytes: Uint8Array): { gzip: number; base64: string };
export function singleByteCodePages(source: string): string;
export function refuseCopies(name: string, modules: Iterable<string>, pageModules: Set<string>): void;
export function refuseSharedAcrossPieces(pieces: { name: string; modules: Iterable<string> }[]): void;
export function refuseLateCodeInPage(pageModules: Set<string>, pieces: { name: string; modules: Iterable<string> }[]): void;
export function buildLibrary(options: { top: string; name: string; entry: string; alias?: Record<string, string> }): Promise<BuiltPiece>;
export function buildAppPiece(options: {
  top: string;
  name: string;
  entry: string;
  pageModules: Set<string>;
  define?: Record<string, string>;
  alias?: Record<string, string>;
}): Promise<BuiltPiece & { required: string[] }>;
