// A real spreadsheet program as the reader of the workbooks the CRM writes, and as the maker of
// workbooks the CRM reads: Debian's LibreOffice Calc, headless (`make` installs it).
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readdirSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { basename, extname, join } from "node:path";
import { pathToFileURL } from "node:url";

const SOFFICE = ["/usr/bin/soffice", "/usr/bin/libreoffice"].find((p) => existsSync(p));

/** Whether LibreOffice is installed; when it is not, says so loudly once. */
export function officeAvailable(): boolean {
  if (!SOFFICE) {
    console.warn(
      "\n*** LibreOffice (paquete libreoffice-calc-nogui) no está instalado: se OMITEN las pruebas que abren los libros con LibreOffice. Ejecute make como administrador. ***\n",
    );
    return false;
  }
  return true;
}

/** A fresh folder for one test's files. */
export function scratchDir(label: string): string {
  return mkdtempSync(join(tmpdir(), "valdoranta-" + label + "-"));
}

function soffice(args: string[], cwd: string): void {
  // Each call has its own profile, so that parallel test files never share one.
  const profile = pathToFileURL(join(cwd, ".perfil-office")).href;
  execFileSync(SOFFICE!, ["-env:UserInstallation=" + profile, "--headless", "--norestore", ...args], { cwd, stdio: "pipe", timeout: 120_000 });
}

/** Every sheet of a workbook as LibreOffice reads it, exported to CSV: sheet name → rows of texts. */
export function officeSheets(workbookPath: string): Record<string, string[][]> {
  const out = scratchDir("csv");
  // Filter options: comma, double quote, UTF-8, …, the last token -1 = every sheet in its own file.
  soffice(["--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1", "--outdir", out, workbookPath], out);
  const stem = basename(workbookPath, extname(workbookPath)) + "-";
  const sheets: Record<string, string[][]> = {};
  for (const file of readdirSync(out).filter((f) => f.endsWith(".csv"))) {
    const name = file.startsWith(stem) ? file.slice(stem.length, -4) : file.slice(0, -4);
    sheets[name] = parseCsv(readFileSync(join(out, file), "utf8"));
  }
  return sheets;
}

/** The workbook opened and saved again by LibreOffice in the given format ("xlsx", "xls"). */
export function officeResave(workbookPath: string, format: "xlsx" | "xls"): string {
  const out = scratchDir("resave");
  const filter = format === "xls" ? "xls:MS Excel 97" : "xlsx:Calc MS Excel 2007 XML";
  soffice(["--convert-to", filter, "--outdir", out, workbookPath], out);
  return join(out, basename(workbookPath, extname(workbookPath)) + "." + format);
}

/**
 * A workbook made by LibreOffice from CSV texts, one sheet per entry (sheet name → CSV text), in
 * the given order and format. LibreOffice names a sheet made from a CSV file after the file.
 */
export function officeWorkbook(sheets: Record<string, string>, format: "xlsx" | "xls", fileName = "libro"): string {
  const dir = scratchDir("libro");
  const names = Object.keys(sheets);
  const first = join(dir, names[0] + ".csv");
  names.forEach((name) => writeFileSync(join(dir, name + ".csv"), sheets[name], "utf8"));
  if (names.length === 1) {
    soffice(["--infilter=CSV:44,34,76,1", "--convert-to", format === "xls" ? "xls:MS Excel 97" : "xlsx:Calc MS Excel 2007 XML", "--outdir", dir, first], dir);
    const made = join(dir, names[0] + "." + format);
    const target = join(dir, fileName + "." + format);
    writeFileSync(target, readFileSync(made));
    return target;
  }
  throw new Error("officeWorkbook: una hoja por libro (use una hoja por archivo CSV)");
}

/** CSV text (commas, double quotes, CRLF or LF) as rows of texts. */
export function parseCsv(text: string): string[][] {
  const rows: string[][] = [];
  let row: string[] = [];
  let cell = "";
  let quoted = false;
  const body = text.replace(/^\uFEFF/, "");
  for (let i = 0; i < body.length; i += 1) {
    const ch = body[i];
    if (quoted) {
      if (ch === '"' && body[i + 1] === '"') {
        cell += '"';
        i += 1;
      } else if (ch === '"') quoted = false;
      else cell += ch;
    } else if (ch === '"') quoted = true;
    else if (ch === ",") {
      row.push(cell);
      cell = "";
    } else if (ch === "\n" || ch === "\r") {
      if (ch === "\r" && body[i + 1] === "\n") i += 1;
      row.push(cell);
      rows.push(row);
      row = [];
      cell = "";
    } else cell += ch;
  }
  if (cell !== "" || row.length > 0) {
    row.push(cell);
    rows.push(row);
  }
  return rows;
}


