// The program editor: a private copy of one program, checked and saved as a whole.
import { useEffect, useMemo, useRef, useState } from "react";
import { ArrowLeft, Eye, EyeOff, Save } from "lucide-react";
import type { TourRecord } from "../core";
import { fieldText } from "../core";
import type { ProgramDraft } from "./catalog";
import { programDays } from "./catalog";
import { BACK_TO_CATALOG_QUESTION } from "./catalogNotices";
import {
  durationHint,
  hasTypedContent,
  priceFieldText,
  priceFromField,
  publicationQuestion,
  REPLACE_TYPED_QUESTION,
  withActive,
  withItinerary,
} from "./programEditing";
import { PROGRAM_MESSAGES, PROGRAM_TEXT_LIMITS, validateProgram } from "./programValidation";
import { ProgramCombiner } from "./ProgramCombiner";
import { ProgramPreview } from "./ProgramPreview";
import { Button } from "../core/app";
import { CheckField, ChoiceSelect, FieldLabel, Panel, TextArea, inputClass } from "./catalogUi";

export interface Seller {
  id: string;
  name: string;
}

interface ProgramEditorProps {
  /** The program as it was opened (a stored one, a copy, or `emptyProgram`). */
  program: ProgramDraft;
  isDemo: boolean;
  /** The office web origin; "" when none is known. */
  webOrigin: string;
  sellers: readonly Seller[];
  /** Active programs offered in "Combinar tours del catálogo". */
  activePrograms: readonly TourRecord[];
  /** Saves the edited program; the screen closes the editor on success and reports either way. */
  onSave: (program: ProgramDraft) => void | Promise<void>;
  onBack: () => void;
  /** Marks the editor as a draft being edited while it is open. */
  markEditing: (editing: boolean) => void;
}

/** The fields a validation message points at, first one focused. */
const FAULT_FIELDS: Record<string, readonly string[]> = {
  [PROGRAM_MESSAGES.name]: ["program-name"],
  [PROGRAM_MESSAGES.duration]: ["program-days"],
  [PROGRAM_MESSAGES.prices]: ["program-pen", "program-usd"],
  [PROGRAM_MESSAGES.texts]: ["program-description", "program-itinerary", "program-includes", "program-excludes"],
  [PROGRAM_MESSAGES.publishInactive]: ["program-active"],
  [PROGRAM_MESSAGES.publishUnpriced]: ["program-pen", "program-usd"],
  [PROGRAM_MESSAGES.publishIncomplete]: ["program-description", "program-itinerary"],
  [PROGRAM_MESSAGES.publishLines]: ["program-itinerary", "program-days"],
};

function daysFromText(text: string): number {
  return /^\s*\d+\s*$/.test(text) ? Number(text) : Number.NaN;
}

export function ProgramEditor({ program: opened, isDemo, webOrigin, sellers, activePrograms, onSave, onBack, markEditing }: ProgramEditorProps) {
  const [draft, setDraft] = useState<ProgramDraft>(opened);
  const [penText, setPenText] = useState(() => priceFieldText(opened.pricePEN));
  const [usdText, setUsdText] = useState(() => priceFieldText(opened.priceUSD));
  const [daysText, setDaysText] = useState(() => String(opened.durationDays));
  const [error, setError] = useState("");
  const [preview, setPreview] = useState(false);
  const [busy, setBusy] = useState(false);
  const root = useRef<HTMLDivElement>(null);

  const latestMark = useRef(markEditing);
  latestMark.current = markEditing;
  useEffect(() => {
    latestMark.current(true);
    return () => latestMark.current(false);
  }, []);

  /** The program as it would be saved from what is typed now. */
  const edited: ProgramDraft = useMemo(
    () => ({ ...draft, name: fieldText(draft.name).trim(), pricePEN: priceFromField(penText), priceUSD: priceFromField(usdText), durationDays: daysFromText(daysText) }),
    [draft, penText, usdText, daysText],
  );
  const faults = error ? (FAULT_FIELDS[error] ?? []) : [];
  const invalid = (id: string) => (faults.includes(id) ? true : undefined);

  const change = (next: ProgramDraft) => {
    setError("");
    setDraft(next);
  };
  const set = <K extends keyof ProgramDraft>(key: K, value: ProgramDraft[K]) => change({ ...draft, [key]: value });

  const load = (program: ProgramDraft) => {
    if (hasTypedContent(edited) && !window.confirm(REPLACE_TYPED_QUESTION)) return;
    change({ ...program, id: draft.id });
    setPenText(priceFieldText(program.pricePEN));
    setUsdText(priceFieldText(program.priceUSD));
    setDaysText(String(program.durationDays));
  };

  const back = () => {
    if (window.confirm(BACK_TO_CATALOG_QUESTION)) onBack();
  };

  const save = async () => {
    const message = validateProgram(edited);
    if (message) {
      setError(message);
      const first = FAULT_FIELDS[message]?.[0];
      if (first) window.setTimeout(() => document.getElementById(first)?.focus(), 0);
      return;
    }
    const question = publicationQuestion(opened, edited, webOrigin);
    if (question && !window.confirm(question)) return;
    setBusy(true);
    try {
      await onSave(edited);
    } finally {
      if (root.current?.isConnected) setBusy(false);
    }
  };

  const priceField = (id: string, label: string, placeholder: string, value: string, setText: (text: string) => void) => (
    <div>
      <FieldLabel htmlFor={id}>{label}</FieldLabel>
      <input
        id={id}
        inputMode="decimal"
        maxLength={12}
        className={`${inputClass} tabular-nums`}
        placeholder={placeholder}
        value={value}
        aria-invalid={invalid(id)}
        onChange={(e) => {
          setError("");
          setText(e.target.value);
        }}
      />
    </div>
  );

  const textBlock = (id: string, label: string, key: keyof typeof PROGRAM_TEXT_LIMITS & ("description" | "includes" | "excludes"), rows: number, placeholder?: string) => (
    <>
      <FieldLabel htmlFor={id}>{label}</FieldLabel>
      <TextArea
        id={id}
        rows={rows}
        maxLength={PROGRAM_TEXT_LIMITS[key]}
        placeholder={placeholder}
        value={fieldText(draft[key])}
        aria-invalid={invalid(id)}
        onChange={(e) => set(key, e.target.value)}
      />
    </>
  );

  const publishable = Boolean(webOrigin) || isDemo;
  const previewProgram = { ...edited, durationDays: programDays(edited) };
  const title = draft.id ? "Editar programa" : "Nuevo programa";

  return (
    <div ref={root} data-editing="true" data-testid="program-editor" className="space-y-5">
      <div className="flex flex-wrap items-center justify-between gap-3">
        <div className="flex min-w-0 items-center gap-3">
          <Button variant="secondary" onClick={back} className="px-3 py-2">
            <ArrowLeft className="h-4 w-4" aria-hidden="true" />
            Catálogo
          </Button>
          <h1 className="truncate text-2xl font-semibold tracking-tight text-slate-900 dark:text-white">{title}</h1>
        </div>
        <Button variant="ghost" aria-pressed={preview} onClick={() => setPreview(!preview)} className="px-3 py-2">
          {preview ? <EyeOff className="h-4 w-4" aria-hidden="true" /> : <Eye className="h-4 w-4" aria-hidden="true" />}
          {preview ? "Ocultar vista" : "Vista previa"}
        </Button>
      </div>

      <div className={preview ? "grid gap-5 lg:grid-cols-[minmax(0,1fr)_minmax(0,24rem)] lg:items-start" : ""}>
        <div className="min-w-0 space-y-5">
          {!draft.id && <ProgramCombiner programs={activePrograms} isDemo={isDemo} onLoad={load} />}

          <Panel>
            <form
              className="grid gap-4 sm:grid-cols-2"
              aria-label={title}
              onSubmit={(e) => {
                e.preventDefault();
                void save();
              }}
            >
              <div className="sm:col-span-2">
                <FieldLabel htmlFor="program-name">Nombre del viaje</FieldLabel>
                <input
                  id="program-name"
                  className={inputClass}
                  maxLength={120}
                  placeholder="Ej. Cusco y Valle Sagrado"
                  value={draft.name}
                  aria-invalid={invalid("program-name")}
                  onChange={(e) => set("name", e.target.value)}
                />
              </div>
              <div className="sm:col-span-2">
                {textBlock("program-description", "Presentación para la web", "description", 3, "¿Qué conocerá el viajero?")}
              </div>
              <div className="sm:col-span-2">
                <FieldLabel htmlFor="program-itinerary">Itinerario · una línea por día</FieldLabel>
                <TextArea
                  id="program-itinerary"
                  rows={5}
                  maxLength={PROGRAM_TEXT_LIMITS.itineraryES}
                  value={fieldText(draft.itineraryES)}
                  aria-invalid={invalid("program-itinerary")}
                  onChange={(e) => {
                    const next = withItinerary(draft, e.target.value);
                    change(next);
                    setDaysText(String(next.durationDays));
                  }}
                />
              </div>
              <div>
                <FieldLabel htmlFor="program-days">Días</FieldLabel>
                <input
                  id="program-days"
                  type="number"
                  min={1}
                  max={365}
                  step={1}
                  inputMode="numeric"
                  className={inputClass}
                  value={daysText}
                  aria-invalid={invalid("program-days")}
                  aria-describedby="program-days-hint"
                  onChange={(e) => {
                    setError("");
                    setDaysText(e.target.value);
                  }}
                />
                <p id="program-days-hint" className="mt-1 text-xs text-slate-500 dark:text-slate-400">
                  {durationHint({ itineraryES: draft.itineraryES, durationDays: daysFromText(daysText) })}
                </p>
              </div>
              <div className="grid grid-cols-2 gap-3">
                {priceField("program-pen", "Soles por persona", "Ej. 490", penText, setPenText)}
                {priceField("program-usd", "Dólares por persona", "Opcional", usdText, setUsdText)}
              </div>
              <div>
                {textBlock("program-includes", "Incluye", "includes", 3)}
              </div>
              <div>
                {textBlock("program-excludes", "No incluye", "excludes", 3)}
              </div>

              <div className="space-y-3 sm:col-span-2">
                <CheckField
                  id="program-active"
                  label="Disponible para cotizar"
                  checked={draft.active}
                  aria-invalid={invalid("program-active")}
                  onChange={(e) => change(withActive(draft, e.target.checked))}
                />
                {publishable && (
                  <CheckField
                    id="program-published"
                    label={webOrigin ? "Publicar en el catálogo web" : "Simular publicación web"}
                    checked={draft.published === true}
                    disabled={!draft.active}
                    onChange={(e) => set("published", e.target.checked)}
                  />
                )}
                {publishable && draft.published && (
                  <div className="sm:max-w-xs">
                    <FieldLabel htmlFor="program-owner">Responsable de consultas web</FieldLabel>
                    <ChoiceSelect
                      id="program-owner"
                      value={fieldText(draft.webOwner)}
                      onChange={(e) => set("webOwner", e.target.value)}
                      empty="Gerencia"
                      options={sellers.map((s) => ({ value: s.id, label: s.name }))}
                    />
                  </div>
                )}
                <p className="text-xs text-slate-500 dark:text-slate-400">
                  {webOrigin ? "La ficha publicada muestra el contenido, la duración y las tarifas al público." : "Esta copia permite revisar el contenido sin publicarlo en internet."}
                </p>
              </div>

              <div className="flex flex-col gap-3 border-t border-slate-100 pt-4 dark:border-slate-800 sm:col-span-2 sm:flex-row sm:items-center sm:justify-end">
                {error && (
                  <p role="alert" className="flex-1 rounded-lg bg-red-50 px-3 py-2 text-sm font-medium text-red-800 dark:bg-red-500/10 dark:text-red-200">
                    {error}
                  </p>
                )}
                <Button type="submit" disabled={busy}>
                  <Save className="h-4 w-4" aria-hidden="true" />
                  {webOrigin && draft.published ? "Guardar y publicar" : "Guardar programa"}
                </Button>
              </div>
            </form>
          </Panel>
        </div>
        {preview && (
          <div className="lg:sticky lg:top-4">
            <ProgramPreview program={previewProgram} />
          </div>
        )}
      </div>
    </div>
  );
}
