// The look of every workbook the CRM writes: colours by theme, the heading row, alternate row
// fills, the fills of the status column and the column widths. `styledSheet` builds the sheet as
// the plain object the spreadsheet writer takes, so it needs no library and runs anywhere.

/** A cell value as the CRM writes it: numbers as numbers, texts as texts. */
export type SheetValue = string | number | boolean | null | undefined;

/** One flat record per row; its keys, in order, are the column headings. */
export type SheetRow = Record<string, SheetValue>;

export interface SheetPalette {
  /** Six hexadecimal digits each. */
  header: string;
  headerText: string;
  alternate: string;
}

export type SheetTheme = "default" | "leads" | "pax" | "salidas" | "pagos" | "tours";

export const SheetPalettes: Readonly<Record<SheetTheme, SheetPalette>> = {
  default: { header: "047857", headerText: "FFFFFF", alternate: "ECFDF5" },
  leads: { header: "065F46", headerText: "FFFFFF", alternate: "D1FAE5" },
  pax: { header: "1E40AF", headerText: "FFFFFF", alternate: "DBEAFE" },
  salidas: { header: "7C3AED", headerText: "FFFFFF", alternate: "EDE9FE" },
  pagos: { header: "B45309", headerText: "FFFFFF", alternate: "FEF3C7" },
  tours: { header: "0F766E", headerText: "FFFFFF", alternate: "CCFBF1" },
};

/** The palette of a theme; any other theme uses "default". */
export function paletteOf(theme: string | undefined): SheetPalette {
  return theme !== undefined && Object.prototype.hasOwnProperty.call(SheetPalettes, theme)
    ? SheetPalettes[theme as SheetTheme]
    : SheetPalettes.default;
}

/** Fills of the "Estado" cells of the movements sheet, by the cell's text. */
export const StatusFills: Readonly<Record<string, string>> = {
  Pendiente: "FEF3C7",
  Pagado: "D1FAE5",
  Parcial: "DBEAFE",
};

/** The status column of a sheet and the fill of each of its texts (undefined: the row's fill). */
export interface StatusColumn {
  column: string;
  fill: (text: string) => string | undefined;
}

/** The movements sheet's status column. */
export function movementStatusColumn(): StatusColumn {
  return { column: "Estado", fill: (text) => (Object.prototype.hasOwnProperty.call(StatusFills, text) ? StatusFills[text] : undefined) };
}

const WHITE = "FFFFFF";
const BORDER = "E5E7EB";

export interface CellStyle {
  font: { bold?: boolean; sz: number; color?: { rgb: string } };
  fill: { patternType: "solid"; fgColor: { rgb: string } };
  alignment: { horizontal?: "center"; vertical: "center"; wrapText: true };
  border: Partial<Record<"top" | "bottom" | "left" | "right", { style: "thin" | "medium"; color: { rgb: string } }>>;
}

export interface SheetCell {
  t: "s" | "n" | "b";
  v: string | number | boolean;
  s?: CellStyle;
}

/** A worksheet as the spreadsheet writer takes it: cells by address plus "!ref", "!cols"… */
export interface StyledWorksheet {
  [address: string]: unknown;
  "!ref"?: string;
  "!cols"?: { wch: number }[];
  /** Rows frozen at the top (written into the file by `freezeHeadingRows`). */
  "!frozenRows"?: number;
}

/** Column letters of a zero-based column number: 0 → A, 25 → Z, 26 → AA. */
export function columnName(index: number): string {
  let name = "";
  for (let n = index + 1; n > 0; n = Math.floor((n - 1) / 26)) name = String.fromCharCode(65 + ((n - 1) % 26)) + name;
  return name;
}

/** Width of a column, in characters: the heading's length + 4, from 12 to 40. */
export function columnWidth(heading: string): number {
  return Math.min(40, Math.max(12, heading.length + 4));
}

function headingStyle(palette: SheetPalette): CellStyle {
  return {
    font: { bold: true, sz: 11, color: { rgb: palette.headerText } },
    fill: { patternType: "solid", fgColor: { rgb: palette.header } },
    alignment: { horizontal: "center", vertical: "center", wrapText: true },
    border: { bottom: { style: "medium", color: { rgb: palette.header } } },
  };
}

function dataStyle(fill: string): CellStyle {
  const side = { style: "thin" as const, color: { rgb: BORDER } };
  return {
    font: { sz: 10 },
    fill: { patternType: "solid", fgColor: { rgb: fill } },
    alignment: { vertical: "center", wrapText: true },
    border: { top: side, bottom: side, left: side, right: side },
  };
}

function cellOf(value: SheetValue): SheetCell {
  if (typeof value === "number" && Number.isFinite(value)) return { t: "n", v: value };
  if (typeof value === "boolean") return { t: "b", v: value };
  if (value === null || value === undefined || typeof value === "number") return { t: "s", v: "" };
  return { t: "s", v: String(value) };
}

/**
 * The sheet of the rows: headings (the first row's keys) styled in the palette, data rows white
 * and alternate by turns, the status column's cells in their status fill, widths by heading, the
 * heading row frozen. No rows: an empty, unstyled sheet.
 */
export function styledSheet(rows: readonly SheetRow[], palette: SheetPalette, status?: StatusColumn): StyledWorksheet {
  const sheet: StyledWorksheet = {};
  if (rows.length === 0) return sheet;
  const headings = Object.keys(rows[0]);
  if (headings.length === 0) return sheet;
  const head = headingStyle(palette);
  const styles = new Map<string, CellStyle>();
  const styleFor = (fill: string) => {
    let style = styles.get(fill);
    if (!style) styles.set(fill, (style = dataStyle(fill)));
    return style;
  };
  const letters = headings.map((_, c) => columnName(c));
  headings.forEach((heading, c) => {
    sheet[letters[c] + "1"] = { t: "s", v: heading, s: head } satisfies SheetCell;
  });
  rows.forEach((row, r) => {
    const rowFill = r % 2 === 1 ? palette.alternate : WHITE;
    headings.forEach((heading, c) => {
      const cell = cellOf(row[heading]);
      if (cell.v !== "") {
        const statusFill = status && heading === status.column ? status.fill(String(cell.v)) : undefined;
        cell.s = styleFor(statusFill ?? rowFill);
      }
      sheet[letters[c] + String(r + 2)] = cell;
    });
  });
  sheet["!ref"] = "A1:" + letters[letters.length - 1] + String(rows.length + 1);
  sheet["!cols"] = headings.map((h) => ({ wch: columnWidth(h) }));
  sheet["!frozenRows"] = 1;
  return sheet;
}
