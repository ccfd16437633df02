// The CRM's modules import each other without cycles (type-only imports included), so that
// every area can be read, tested and loaded on its own.
import { existsSync, readdirSync, readFileSync, statSync } from "node:fs";
import { dirname, join, relative, resolve } from "node:path";
import ts from "typescript";
import { describe, expect, it } from "vitest";

const crmRoot = resolve(__dirname, "..");

function sourceFiles(dir: string): string[] {
  return readdirSync(dir).flatMap((name) => {
    const path = join(dir, name);
    if (statSync(path).isDirectory()) return sourceFiles(path);
    return /\.tsx?$/.test(name) && !/\.test\.tsx?$/.test(name) && !name.endsWith(".d.ts") ? [path] : [];
  });
}

function resolveImport(from: string, specifier: string): string | undefined {
  if (!specifier.startsWith(".")) return undefined;
  const base = resolve(dirname(from), specifier);
  return [base, base + ".ts", base + ".tsx", join(base, "index.ts"), join(base, "index.tsx")].find((p) => existsSync(p) && statSync(p).isFile());
}

/** Each file's imports and re-exports of other files of the tree. */
function moduleGraph(files: readonly string[], read: (file: string) => string): Map<string, string[]> {
  return new Map(
    files.map((file) => {
      const imported = ts.preProcessFile(read(file), true, true).importedFiles;
      return [file, imported.map((i) => resolveImport(file, i.fileName)).filter((p): p is string => p !== undefined)];
    }),
  );
}

/** The groups of modules that reach each other (Tarjan's strongly connected components). */
function importCycles(graph: Map<string, string[]>): string[][] {
  let next = 0;
  const index = new Map<string, number>();
  const low = new Map<string, number>();
  const stack: string[] = [];
  const onStack = new Set<string>();
  const cycles: string[][] = [];
  const visit = (v: string) => {
    index.set(v, next);
    low.set(v, next++);
    stack.push(v);
    onStack.add(v);
    for (const w of graph.get(v) ?? []) {
      if (!graph.has(w)) continue;
      if (!index.has(w)) {
        visit(w);
        low.set(v, Math.min(low.get(v)!, low.get(w)!));
      } else if (onStack.has(w)) {
        low.set(v, Math.min(low.get(v)!, index.get(w)!));
      }
    }
    if (low.get(v) !== index.get(v)) return;
    const group: string[] = [];
    let w: string;
    do {
      w = stack.pop()!;
      onStack.delete(w);
      group.push(w);
    } while (w !== v);
    if (group.length > 1 || (graph.get(v) ?? []).includes(v)) cycles.push(group.sort());
  };
  for (const v of graph.keys()) if (!index.has(v)) visit(v);
  return cycles;
}

describe("module graph of the CRM", () => {
  it("finds a cycle made only of type imports, and a longer one", () => {
    const files = ["a.ts", "b.ts", "c.ts", "d.ts", "e.ts"].map((f) => join(crmRoot, "core", f));
    const text: Record<string, string> = {
      "a.ts": 'import type { B } from "./b";',
      "b.ts": 'export type { A } from "./a";',
      "c.ts": 'import { d } from "./d";',
      "d.ts": 'export * from "./e";',
      "e.ts": 'import "./c";',
    };
    const graph = new Map(files.map((f) => [f, [] as string[]]));
    for (const f of files) graph.set(f, ts.preProcessFile(text[f.slice(-4)], true, true).importedFiles.map((i) => resolve(dirname(f), i.fileName + ".ts")));
    expect(importCycles(graph).map((c) => c.map((f) => relative(crmRoot, f)))).toEqual([
      ["core/a.ts", "core/b.ts"],
      ["core/c.ts", "core/d.ts", "core/e.ts"],
    ]);
  });

  it("has no import cycle", () => {
    const graph = moduleGraph(sourceFiles(crmRoot), (f) => readFileSync(f, "utf8"));
    expect(graph.size).toBeGreaterThan(50);
    expect(importCycles(graph).map((c) => c.map((f) => relative(crmRoot, f)))).toEqual([]);
  });
});
