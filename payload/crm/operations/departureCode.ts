// "Generar" of the departure form: a code from the program's name, the departure date and the
// group number of that day.
import type { SalidaRecord, TourRecord } from "../core";
import { fieldText } from "../core";

export const CODE_NEEDS_PROGRAM_AND_DATE = "Selecciona tour y fecha de salida primero para generar el código";

/** Three upper-case letters of the program's name (letters A to Z only; accented ones are dropped), "SAL" when none. */
export function departureCodePrefix(programName: string): string {
  return fieldText(programName).replace(/[^A-Za-z]/g, "").slice(0, 3).toUpperCase() || "SAL";
}

/** The group number a code ends with ("…-G2" → 2), or 0. */
function groupNumber(code: unknown): number {
  const match = /-G(\d+)$/i.exec(fieldText(code).trim());
  return match ? Number(match[1]) : 0;
}

/**
 * The suggested code PREFIX-YYYYMMDD-Gn. n is the first group number of that day left free:
 * numbers already ending the codes of the day's other departures are taken, and each of the
 * day's departures whose code carries no number holds one more. The departure being edited
 * (`editingId`) holds none, so asking again keeps its own number.
 */
export function suggestDepartureCode(
  programs: readonly TourRecord[],
  departures: readonly SalidaRecord[],
  programId: string,
  departureDate: string,
  editingId = "",
): { code: string } | { error: string } {
  if (!programId || !departureDate) return { error: CODE_NEEDS_PROGRAM_AND_DATE };
  const program = programs.find((t) => t.id === programId);
  const prefix = departureCodePrefix(program ? fieldText(program.name) : "SAL");
  const taken = new Set<number>();
  let unnumbered = 0;
  for (const d of departures) {
    if (d.id === editingId || d.departureDate !== departureDate) continue;
    const n = groupNumber(d.code);
    if (n > 0) taken.add(n);
    else unnumbered++;
  }
  let group = 1;
  for (;; group++) {
    if (taken.has(group)) continue;
    if (unnumbered === 0) break;
    unnumbered--;
  }
  return { code: `${prefix}-${departureDate.replace(/-/g, "")}-G${group}` };
}
