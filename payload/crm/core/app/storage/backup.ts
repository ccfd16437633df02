// Backup files and whole-snapshot imports: the pure part, free of files and dialogs.
import type { AgencySnapshot } from "../../index";
import { isValidSnapshot, normaliseSnapshot } from "../../index";

export interface BackupFile {
  format: "Valdoranta";
  version: 9;
  /** Instant of the export (ISO 8601, UTC). */
  exportedAt: string;
  /** The snapshot without its `teamUsers`. */
  data: Omit<AgencySnapshot, "teamUsers">;
}

export function buildBackupFile(snapshot: AgencySnapshot, exportedAt: string): BackupFile {
  const { teamUsers: _left, ...data } = snapshot;
  return { format: "Valdoranta", version: 9, exportedAt, data };
}

/** The text of the backup file: two-space JSON. */
export function backupText(snapshot: AgencySnapshot, exportedAt: string): string {
  return JSON.stringify(buildBackupFile(snapshot, exportedAt), null, 2);
}

export function backupFileName(limaToday: string): string {
  return "Valdoranta-" + limaToday + ".json";
}

export function isWorkbookName(name: string): boolean {
  const lower = name.toLowerCase();
  return lower.endsWith(".xlsx") || lower.endsWith(".xls");
}

export const IMPORT_TEXT = {
  jsonUnreadable: "Error al leer el archivo JSON",
  invalid: "Archivo JSON no válido para CRM",
  done: "Datos importados correctamente. El CRM se actualizó.",
  fileUnreadable: "No se pudo abrir el archivo. Cierra el Excel si lo tienes abierto e intenta de nuevo.",
  fileEmpty: "El archivo está vacío o no se pudo leer.",
} as const;

export type ParsedImport = { ok: true; snapshot: AgencySnapshot; leadCount: number } | { ok: false; error: string };

/** Reads an imported JSON text: a backup file (its `data`) or a bare snapshot. */
export function parseImportedJson(text: string): ParsedImport {
  let parsed: unknown;
  try {
    parsed = JSON.parse(text);
  } catch {
    return { ok: false, error: IMPORT_TEXT.jsonUnreadable };
  }
  const wrapper = parsed as { data?: { tours?: unknown } } | null;
  const candidate =
    wrapper && typeof wrapper === "object" && wrapper.data && typeof wrapper.data === "object" && Array.isArray(wrapper.data.tours)
      ? wrapper.data
      : parsed;
  if (!isValidSnapshot(candidate)) return { ok: false, error: IMPORT_TEXT.invalid };
  const leads = (candidate as { leads: unknown[] }).leads;
  return { ok: true, snapshot: normaliseSnapshot(candidate), leadCount: leads.length };
}

export function importQuestion(leadCount: number): string {
  return (
    "Se reemplazarán los datos del piloto por " + leadCount + " expedientes. Conserva un respaldo previo. ¿Continuar?"
  );
}

/** Operational data gone; the catalog and the custom fields stay; everything else back to defaults. */
export function resetOperational(snapshot: AgencySnapshot): AgencySnapshot {
  return normaliseSnapshot({
    leads: [],
    passengers: [],
    salidas: [],
    pagos: [],
    notifications: [],
    tours: snapshot.tours,
    custom_fields: snapshot.custom_fields,
  });
}

/** "Excel importado: " summary of a converted workbook. */
export function workbookSummary(s: AgencySnapshot): string {
  return [
    `${s.leads.length} leads`,
    `${s.passengers.length} pasajeros`,
    `${s.salidas.length} salidas`,
    `${s.pagos.length} pagos`,
    `${s.tours.length} tours`,
  ].join(", ");
}
