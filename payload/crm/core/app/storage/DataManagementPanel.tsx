// The settings section "Ajustes": the agency's own form fields, the user manual, the workbook
// import, the storage gauge (local edition) and "Gestión de datos".
import { useEffect, useState } from "react";
import { BookOpen, Eraser, FileSpreadsheet, HardDrive, Plus, RotateCcw, Trash2 } from "lucide-react";
import {
  addCustomField,
  customFieldAddedText,
  CUSTOM_FIELD_MODULES,
  CUSTOM_FIELD_TYPES,
  EMPTY_CUSTOM_FIELD_DRAFT,
  FILTERS_CLEARED_TEXT,
  removeCustomField,
  REMOVE_CUSTOM_FIELD_QUESTION,
  type CustomFieldDraft,
  type CustomFieldModule,
  type CustomFieldType,
} from "../../index";
import { useCrm } from "../state/CrmContext";
import { exportBackupFile } from "../state/useDataTools";
import { Button } from "../shell/ui";
import { notify } from "../toast";
import { measureStorage, STORAGE_WARNING_RATIO, storageSizeText, usedShare, type StorageUse } from "./storageGauge";
import { downloadUserManual } from "./userManual";

const card = "rounded-2xl border border-slate-200 bg-white p-6 shadow-sm dark:border-slate-800 dark:bg-slate-900";
const cardTitle = "text-base font-semibold text-slate-900 dark:text-white";
const field =
  "w-full rounded-lg border border-slate-300 bg-white px-3 py-2.5 text-sm text-slate-900 outline-none focus:border-blue-500 focus:ring-4 focus:ring-blue-500/15 dark:border-slate-700 dark:bg-slate-900 dark:text-slate-100";

function NewFieldCard() {
  const crm = useCrm();
  const [draft, setDraft] = useState<Required<CustomFieldDraft>>({ ...EMPTY_CUSTOM_FIELD_DRAFT });
  const change = (next: Partial<CustomFieldDraft>) => setDraft((d) => ({ ...d, ...next }));
  const add = () => {
    const label = draft.label.trim();
    if (!label) return;
    crm.applyUpdate(addCustomField(draft));
    setDraft({ ...EMPTY_CUSTOM_FIELD_DRAFT });
    notify.success(customFieldAddedText({ label, module: draft.module }));
  };
  return (
    <section className={card} aria-label="Crear Nuevo Campo">
      <h2 className={cardTitle}>Crear Nuevo Campo</h2>
      <div className="mt-4 grid gap-3 md:grid-cols-3">
        <input aria-label="Etiqueta del campo" className={field} placeholder="Etiqueta del campo (ej: Punto de recojo especial)" value={draft.label} onChange={(e) => change({ label: e.target.value })} />
        <select aria-label="Tipo de campo" className={field} value={draft.type} onChange={(e) => change({ type: e.target.value as CustomFieldType })}>
          {CUSTOM_FIELD_TYPES.map((t) => (
            <option key={t.type} value={t.type}>
              {t.label}
            </option>
          ))}
        </select>
        <select aria-label="Módulo" className={field} value={draft.module} onChange={(e) => change({ module: e.target.value as CustomFieldModule })}>
          {CUSTOM_FIELD_MODULES.map((m) => (
            <option key={m.module} value={m.module}>
              {m.label}
            </option>
          ))}
        </select>
      </div>
      {draft.type === "select" && (
        <input
          aria-label="Opciones"
          className={field + " mt-3"}
          placeholder="Opciones separadas por coma (ej: Hotel A,Hotel B,Aeropuerto)"
          value={draft.options}
          onChange={(e) => change({ options: e.target.value })}
        />
      )}
      <div className="mt-3 flex flex-wrap items-center justify-between gap-3">
        <label className="flex items-center gap-2 text-sm text-slate-700 dark:text-slate-300">
          <input type="checkbox" className="h-4 w-4 accent-emerald-700" checked={draft.required} onChange={(e) => change({ required: e.target.checked })} />
          Campo obligatorio
        </label>
        <Button disabled={!draft.label.trim()} className="disabled:opacity-50" onClick={add}>
          <Plus className="h-4 w-4" />
          Agregar Campo Dinámico
        </Button>
      </div>
      <p className="mt-3 text-xs text-slate-600 dark:text-slate-400">Los campos se agregan al final de los formularios correspondientes.</p>
    </section>
  );
}

function CurrentFieldsCard() {
  const crm = useCrm();
  const fields = crm.snapshot.custom_fields;
  const remove = (id: string) => {
    if (!window.confirm(REMOVE_CUSTOM_FIELD_QUESTION)) return;
    crm.applyUpdate(removeCustomField(id));
    notify.info("Campo eliminado");
  };
  return (
    <section className={card} aria-label="Campos Dinámicos Actuales">
      <h2 className={cardTitle}>Campos Dinámicos Actuales</h2>
      {fields.length === 0 ? (
        <p className="mt-3 text-sm text-slate-600 dark:text-slate-400">No hay campos personalizados aún. Crea el primero arriba.</p>
      ) : (
        <ul className="mt-3 divide-y divide-slate-100 dark:divide-slate-800">
          {fields.map((f) => (
            <li key={f.id} className="flex items-center justify-between gap-3 py-2.5" data-testid="custom-field-row">
              <div className="min-w-0 text-sm">
                <span className="font-medium text-slate-900 dark:text-slate-100">{f.label}</span>{" "}
                <span className="text-slate-500 dark:text-slate-400">{"(" + f.type + ")"}</span>{" "}
                <span className="rounded bg-slate-100 px-1.5 py-0.5 text-xs text-slate-700 dark:bg-slate-800 dark:text-slate-300">{f.module}</span>
                {f.required && <span className="text-red-600">{" *"}</span>}
                {f.options && <span className="block text-xs text-slate-500 dark:text-slate-400">{"Opciones: " + f.options}</span>}
              </div>
              <Button variant="danger" className="px-3 py-1.5" onClick={() => remove(f.id)}>
                <Trash2 className="h-4 w-4" />
                Eliminar
              </Button>
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}

function ImportCard() {
  const crm = useCrm();
  return (
    <section className={card} aria-label="Importar desde Excel">
      <h2 className={cardTitle}>Importar desde Excel</h2>
      <p className="mt-2 text-sm text-slate-600 dark:text-slate-400">
        El libro debe tener las hojas «Leads (Ventas)», «Pasajeros», «Salidas», «Pagos» y «Tours» (como las exporta el CRM). Reemplaza todos los datos actuales.
      </p>
      {/* aria-disabled, not disabled: the button keeps the focus while the file is read, so
          the dialog that follows gives it back there. */}
      <Button
        variant="secondary"
        className="mt-4 aria-disabled:cursor-not-allowed aria-disabled:opacity-60"
        aria-disabled={crm.importing}
        data-warm="xlsx"
        onClick={() => {
          if (!crm.importing) crm.importDataFile();
        }}
      >
        <FileSpreadsheet className="h-4 w-4" />
        {crm.importing ? "Importando Excel..." : "Seleccionar Excel e importar"}
      </Button>
    </section>
  );
}

/** The local edition's gauge: how much of the browser's storage the agency's data takes. */
function StorageGaugeCard() {
  const crm = useCrm();
  const [use, setUse] = useState<StorageUse | null>(null);
  const stored = crm.snapshot;
  useEffect(() => {
    // Measured after the screen is drawn; the probe writes and removes up to a few megabytes.
    const handle = window.setTimeout(() => {
      try {
        setUse(measureStorage(window.localStorage));
      } catch (error) {
        console.warn("[ajustes] no se pudo medir el almacenamiento", error);
      }
    }, 0);
    return () => window.clearTimeout(handle);
  }, [stored]);
  if (!use) return null;
  const share = usedShare(use);
  const percent = Math.round(share * 100);
  const dataPercent = use.quotaChars > 0 ? Math.round((use.dataChars / use.quotaChars) * 100) : 0;
  const warn = share > STORAGE_WARNING_RATIO;
  return (
    <section className={card} aria-label="Espacio de almacenamiento">
      <h2 className={cardTitle + " flex items-center gap-2"}>
        <HardDrive className="h-4 w-4" />
        Espacio de almacenamiento
      </h2>
      <p className="mt-2 text-sm text-slate-600 dark:text-slate-400" data-testid="storage-gauge-text">
        {`Datos de la agencia: ${storageSizeText(use.dataChars)} (${dataPercent} %). En uso: ${storageSizeText(use.usedChars)} de ${storageSizeText(use.quotaChars)} (${percent} %).`}
      </p>
      <div className="mt-3 h-3 overflow-hidden rounded-full bg-slate-100 dark:bg-slate-800" role="meter" aria-label="Espacio usado" aria-valuemin={0} aria-valuemax={100} aria-valuenow={percent}>
        <div className={`h-full rounded-full ${warn ? "bg-red-600" : "bg-emerald-600"}`} style={{ width: `${Math.max(1, percent)}%` }} />
      </div>
      {warn && (
        <div className="mt-3 flex flex-wrap items-center justify-between gap-3 rounded-lg bg-amber-50 px-3 py-2.5 text-sm text-amber-900 dark:bg-amber-500/10 dark:text-amber-200" role="alert">
          <span>El almacenamiento del navegador está casi lleno: descarga un respaldo antes de seguir cargando datos.</span>
          <Button variant="secondary" onClick={() => exportBackupFile(crm.snapshot)}>
            Descargar respaldo
          </Button>
        </div>
      )}
    </section>
  );
}

export function DataManagementPanel() {
  const crm = useCrm();
  if (!crm.isAdmin) return null;
  return (
    <section className={card} aria-label="Gestión de datos">
      <h2 className={cardTitle}>Gestión de datos</h2>
      <p className="mt-2 text-sm text-slate-600 dark:text-slate-400">Imagina que pasó un año y quieres reiniciar. Aquí puedes limpiar filtros o eliminar datos operativos.</p>
      <div className="mt-4 flex flex-wrap gap-3">
        <Button
          variant="secondary"
          onClick={() => {
            crm.clearAllFilters();
            notify.success(FILTERS_CLEARED_TEXT);
          }}
        >
          <Eraser className="h-4 w-4" />
          Limpiar todos los filtros (en todo el CRM)
        </Button>
        <Button variant="secondary" className="text-red-700 dark:text-red-400" onClick={crm.requestReset}>
          <RotateCcw className="h-4 w-4" />
          Reiniciar datos operativos (mantener catálogo)
        </Button>
      </div>
      <p className="mt-3 text-xs text-slate-600 dark:text-slate-400">Recomendación: Exporta primero con los botones de Excel antes de reiniciar.</p>
    </section>
  );
}

/** The settings section (administrators). */
export function SettingsDataScreen() {
  const crm = useCrm();
  return (
    <div className="mx-auto max-w-5xl space-y-6 px-4 py-6 sm:px-8 sm:py-8" data-testid="settings-screen">
      <div className="flex flex-wrap items-start justify-between gap-4">
        <div>
          <h1 className="text-2xl font-semibold tracking-tight text-slate-900 dark:text-white">Ajustes</h1>
          <p className="mt-1 text-sm text-slate-600 dark:text-slate-400">Campos personalizados y herramientas de administración</p>
        </div>
        <Button data-warm="pdf" onClick={() => void downloadUserManual()}>
          <BookOpen className="h-4 w-4" />
          Descargar Manual PDF
        </Button>
      </div>
      <p className="text-sm text-slate-700 dark:text-slate-300">
        Agrega campos personalizados a los formularios. El manual PDF explica paso a paso cómo usar el CRM (ideal para entregar al equipo).
      </p>
      {crm.isAdmin && (
        <>
          <NewFieldCard />
          <CurrentFieldsCard />
          <ImportCard />
          {crm.isLocal && <StorageGaugeCard />}
        </>
      )}
      <DataManagementPanel />
    </div>
  );
}
