// The "Plan" tab of a trip file: the versions of the lead's quote and the editor that saves
// the next one.
import { useEffect, useMemo, useState } from "react";
import type { LeadRecord, TourRecord } from "../core";
import { formatMoneyCents, isBooked } from "../core";
import { Button } from "../core/app";
import { QuoteEditor } from "./QuoteEditor";
import { QuotePreview } from "./QuotePreview";
import { PlanPdfButtons } from "./PlanPdfButtons";
import { SharePdfPanel } from "./SharePdfPanel";
import { AGENCY_NAME } from "./documentTexts";
import { QUOTE_SAVED, canQuote, type QuoteAction } from "./quoteAction";
import { defaultQuoteDraft, newVersionDraft } from "./quoteDraft";
import { QUOTE_QUESTIONS } from "./quoteEditing";
import { validateQuote } from "./quoteValidation";
import { quoteTotalCents } from "./quoteValues";
import { fieldClass } from "./quoteUi";
import type { QuoteVersion } from "./types";
import type { TripAction } from "./tripActionTypes";
import { tripActionReport } from "./tripMessages";
import { Card } from "./quoteUi";

/** Asked before the latest version is booked. */
export const BOOK_QUESTION = "¿Confirmar esta versión y crear los servicios pendientes?";

interface Editing {
  draft: QuoteVersion;
  /** Set from the first change of the draft until it is saved or discarded. */
  changed: boolean;
  /** Versions the trip file had when the draft was started: a save against more is refused. */
  previous: number;
}

export interface PlanTabProps {
  lead: LeadRecord;
  role: string;
  programs: readonly TourRecord[];
  today: string;
  canSeeMoney: boolean;
  /** A lead without versions opens straight in the editor (not when the trip file was opened
   * on a named tab, nor after a tab switch). */
  startInEditor: boolean;
  /** Applies a trip action; null when applied, else its message. */
  send: (action: QuoteAction | TripAction) => string | null;
  /** Reports the result of an action in the status line. */
  report: (text: string, ok: boolean) => void;
  /** Whether a draft is being edited. */
  onEditing: (editing: boolean) => void;
  /** Back to the list (cancelling the first plan of a lead without versions). */
  onLeave: () => void;
  /** The client view: the plan as the traveller reads it, without the action row. */
  clientView: boolean;
  onClientView: () => void;
  /** "Compartir": on to the notices. */
  onShare: () => void;
}

export function PlanTab({ lead, role, programs, today, canSeeMoney, startInEditor, send, report, onEditing, onLeave, clientView, onClientView, onShare }: PlanTabProps) {
  const versions = lead.trip?.quotes ?? [];
  const mayQuote = canQuote(role, lead);
  const active = useMemo(() => programs.filter((p) => p.active === true), [programs]);
  const defaultDraft = useMemo(() => defaultQuoteDraft(lead, programs, mayQuote, today), [lead, programs, mayQuote, today]);
  const [selected, setSelected] = useState<number | null>(null);
  const [editing, setEditing] = useState<Editing | null>(() =>
    versions.length === 0 && mayQuote && startInEditor ? { draft: defaultDraft, changed: false, previous: 0 } : null,
  );

  const changed = editing?.changed === true;
  useEffect(() => onEditing(changed), [changed, onEditing]);

  const shownIndex = selected !== null && selected < versions.length ? selected : versions.length - 1;
  const shown = shownIndex >= 0 ? versions[shownIndex] : defaultDraft;
  const latestShown = shownIndex === versions.length - 1;

  function openEditor() {
    setEditing({ draft: versions.length > 0 ? newVersionDraft(shown, today) : defaultDraft, changed: false, previous: versions.length });
  }

  function cancel() {
    if (editing?.changed && !window.confirm(QUOTE_QUESTIONS.discardChanges)) return;
    setEditing(null);
    if (versions.length === 0) onLeave();
  }

  function save() {
    if (!editing) return;
    const message = validateQuote(editing.draft, today);
    if (message) {
      report(message, false);
      return;
    }
    const failure = send({ kind: "quote", quote: editing.draft, previous: editing.previous });
    if (failure !== null) {
      report(failure || "Revisa los datos.", false);
      return;
    }
    setEditing(null);
    setSelected(null);
    report(QUOTE_SAVED, true);
  }

  function book() {
    if (!window.confirm(BOOK_QUESTION)) return;
    const failure = send({ kind: "book" });
    const { text, ok } = tripActionReport("book", failure);
    report(text, ok);
  }

  if (editing) {
    return (
      <QuoteEditor
        draft={editing.draft}
        onChange={(draft) => setEditing({ ...editing, draft, changed: true })}
        programs={active}
        today={today}
        onCancel={cancel}
        onSave={save}
      />
    );
  }

  return (
    <div className="space-y-4">
      {!clientView && (
        <div className="flex flex-wrap items-end gap-3" data-testid="plan-actions">
          {mayQuote && <Button onClick={openEditor}>{versions.length === 0 ? "Armar plan" : "Crear nueva versión"}</Button>}
          {versions.length >= 2 && role !== "operaciones" && (
            <div>
              <label htmlFor="quote-version" className="mb-1 block text-xs font-medium text-slate-700 dark:text-slate-300">
                Versión
              </label>
              <select id="quote-version" value={shownIndex} onChange={(e) => setSelected(Number(e.target.value))} className={`${fieldClass} w-auto`}>
                {versions.map((v, i) => (
                  <option key={i} value={i}>
                    {`v${i + 1} · ${formatMoneyCents(quoteTotalCents(v), v.currency)}`}
                  </option>
                ))}
              </select>
            </div>
          )}
          <Button variant="secondary" onClick={onClientView}>
            Vista del cliente
          </Button>
          <PlanPdfButtons lead={lead} version={shown} versionNumber={shownIndex + 1} quote={versions.length > 0 && role !== "operaciones"} itinerary={versions.length > 0 || isBooked(lead)} report={report} />
          {role !== "operaciones" && (versions.length === 0 || latestShown) && (
            <Button variant="secondary" onClick={onShare}>
              Compartir
            </Button>
          )}
        </div>
      )}
      {!clientView && (
        <SharePdfPanel
          key={`${lead.id}|${shownIndex}|${versions.length}`}
          agency={AGENCY_NAME}
          lead={lead}
          version={shown}
          versionNumber={shownIndex + 1}
          pricesAllowed={role !== "operaciones" && versions.length > 0}
        />
      )}
      <QuotePreview version={shown} number={shownIndex + 1} prices={canSeeMoney} />
      {!clientView && mayQuote && versions.length > 0 && latestShown && (
        <Card title="¿El cliente aceptó?">
          <div className="-mt-1 flex flex-wrap items-center justify-between gap-3">
            <p className="text-sm text-slate-600 dark:text-slate-400">Se fijan las fechas y el precio. El cobro se registra aparte.</p>
            <Button onClick={book}>Confirmar reserva</Button>
          </div>
        </Card>
      )}
    </div>
  );
}
