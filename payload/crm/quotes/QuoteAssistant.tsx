// "Asistente de cotización": a typed request such as two program names and a number of
// travellers becomes a chained draft, which replaces the editor's draft on request.
import { useState } from "react";
import { Sparkles } from "lucide-react";
import type { TourRecord } from "../core";
import { formatMoneyCents } from "../core";
import { Button } from "../core/app";
import { QUOTE_QUESTIONS } from "./quoteEditing";
import { quoteTotalCents } from "./quoteValues";
import { assistantPlaceholder, assistantResultLine, buildDraftFromPrograms, matchProgramsInRequest } from "./requestAssistant";
import { fieldClass } from "./quoteUi";
import type { QuoteVersion } from "./types";

const REQUEST_MAX = 600;

interface Prepared {
  /** The editor's draft it was built from: shown only while that is still the draft. */
  from: QuoteVersion;
  draft: QuoteVersion;
}

export function QuoteAssistant({ draft, programs, onUse }: { draft: QuoteVersion; programs: readonly TourRecord[]; onUse: (draft: QuoteVersion) => void }) {
  const [request, setRequest] = useState("");
  const [running, setRunning] = useState(false);
  const [error, setError] = useState("");
  const [prepared, setPrepared] = useState<Prepared | null>(null);
  const shown = prepared && prepared.from === draft ? prepared.draft : null;

  function prepare() {
    setRunning(true);
    setError("");
    setPrepared(null);
    const from = draft;
    // Let "Preparando propuesta…" paint before the work.
    window.setTimeout(() => {
      const match = matchProgramsInRequest(programs, request);
      const result = "error" in match ? match : buildDraftFromPrograms(from, programs, match);
      if ("error" in result) setError(result.error || "Revisa la solicitud.");
      else setPrepared({ from, draft: result });
      setRunning(false);
    }, 0);
  }

  return (
    <section aria-labelledby="quote-assistant-title" className="rounded-xl border border-violet-200 bg-violet-50/60 p-4 sm:p-5 dark:border-violet-500/30 dark:bg-violet-500/5">
      <h2 id="quote-assistant-title" className="flex items-center gap-2 text-base font-semibold text-slate-900 dark:text-white">
        <Sparkles className="h-4 w-4 text-violet-600 dark:text-violet-300" aria-hidden="true" />
        Asistente de cotización
      </h2>
      <p className="mt-1 text-sm text-slate-600 dark:text-slate-300">
        Escribe los programas en orden y el total de pasajeros. Se conservarán las fechas y la moneda del editor.
      </p>
      <label htmlFor="quote-request" className="mb-1 mt-3 block text-xs font-medium text-slate-700 dark:text-slate-300">
        Solicitud del viaje
      </label>
      <textarea
        id="quote-request"
        rows={2}
        maxLength={REQUEST_MAX}
        value={request}
        placeholder={assistantPlaceholder(programs)}
        onChange={(e) => {
          setRequest(e.target.value);
          setPrepared(null);
          setError("");
        }}
        className={fieldClass}
      />
      <div className="mt-3 flex flex-wrap items-center gap-3">
        <Button variant="secondary" disabled={request.trim() === "" || running} onClick={prepare}>
          Preparar con catálogo
        </Button>
        {running && (
          <span role="status" className="text-sm text-slate-600 dark:text-slate-300">
            Preparando propuesta…
          </span>
        )}
      </div>
      {error && (
        <p role="alert" className="mt-3 text-sm font-medium text-red-700 dark:text-red-300">
          {error}
        </p>
      )}
      {shown && (
        <div data-testid="assistant-result" className="mt-3 rounded-lg border border-violet-200 bg-white p-3 dark:border-violet-500/30 dark:bg-slate-900">
          <div className="flex flex-wrap items-baseline justify-between gap-2">
            <p className="font-semibold text-slate-900 dark:text-white">{shown.title}</p>
            <p className="font-semibold tabular-nums text-slate-900 dark:text-white">{formatMoneyCents(quoteTotalCents(shown), shown.currency)}</p>
          </div>
          <p className="mt-1 text-sm text-slate-600 dark:text-slate-300">{assistantResultLine(shown)}</p>
          <Button
            className="mt-3"
            onClick={() => {
              if (window.confirm(QUOTE_QUESTIONS.useAssistantDraft)) onUse(shown);
            }}
          >
            Usar este borrador
          </Button>
        </div>
      )}
    </section>
  );
}
