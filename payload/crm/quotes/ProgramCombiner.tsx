// "Arma el recorrido": start a new program from the demo's example or from several catalog programs.
import { useMemo, useState } from "react";
import { ChevronDown, Layers, Sparkles } from "lucide-react";
import type { TourRecord } from "../core";
import type { ProgramDraft } from "./catalog";
import { combinationChoiceLabel, combinationSummary } from "./catalogNotices";
import { exampleProgram } from "./programEditing";
import { combinePrograms } from "./programCombine";
import { Chip, Panel, SmallButton } from "./catalogUi";

interface ProgramCombinerProps {
  /** The active programs of the catalog, in stored order. */
  programs: readonly TourRecord[];
  isDemo: boolean;
  /** Loads a program into the editor (the editor asks before replacing what was typed). */
  onLoad: (program: ProgramDraft) => void;
}

export function ProgramCombiner({ programs, isDemo, onLoad }: ProgramCombinerProps) {
  const [open, setOpen] = useState(false);
  const [picked, setPicked] = useState<string[]>([]);
  const chosen = useMemo(() => picked.map((id) => programs.find((p) => p.id === id)).filter((p): p is TourRecord => p !== undefined), [picked, programs]);
  const combined = useMemo(() => (chosen.length > 0 ? combinePrograms(chosen) : null), [chosen]);
  const toggle = (id: string) => setPicked((list) => (list.includes(id) ? list.filter((x) => x !== id) : [...list, id]));

  return (
    <Panel data-testid="program-combiner" className="border-indigo-200 bg-indigo-50/40 dark:border-indigo-500/30 dark:bg-indigo-500/5">
      <div className="flex flex-wrap items-start justify-between gap-3">
        <div className="min-w-0">
          <h2 className="flex items-center gap-2 text-base font-semibold text-slate-900 dark:text-white">
            <Sparkles className="h-4 w-4 text-indigo-600 dark:text-indigo-300" aria-hidden="true" />
            Arma el recorrido
          </h2>
          <p className="mt-1 text-sm text-slate-600 dark:text-slate-400">Pega tu programa debajo o reúne varios tours con sus tarifas.</p>
        </div>
        {isDemo && (
          <SmallButton onClick={() => onLoad(exampleProgram())} icon={<Sparkles className="h-3.5 w-3.5" aria-hidden="true" />}>
            Usar ejemplo
          </SmallButton>
        )}
      </div>
      <div className="mt-3">
        <button
          type="button"
          aria-expanded={open}
          onClick={() => setOpen(!open)}
          className="inline-flex items-center gap-1.5 rounded-lg px-1 py-1 text-sm font-semibold text-indigo-700 hover:text-indigo-900 dark:text-indigo-300 dark:hover:text-indigo-100"
        >
          <Layers className="h-4 w-4" aria-hidden="true" />
          Combinar tours del catálogo
          <ChevronDown className={`h-4 w-4 transition ${open ? "rotate-180" : ""}`} aria-hidden="true" />
        </button>
        {open && (
          <div className="mt-3 space-y-3">
            {programs.length === 0 ? (
              <p className="text-sm text-slate-600 dark:text-slate-400">Primero guarda un tour activo.</p>
            ) : (
              <div className="flex flex-wrap gap-2" role="group" aria-label="Tours para combinar">
                {programs.map((p) => {
                  const at = picked.indexOf(p.id);
                  return (
                    <Chip key={p.id} active={at >= 0} onClick={() => toggle(p.id)}>
                      {at >= 0 && <span className="mr-1.5 inline-flex h-4 w-4 items-center justify-center rounded-full bg-white/25 text-[10px] tabular-nums">{at + 1}</span>}
                      {combinationChoiceLabel(p)}
                    </Chip>
                  );
                })}
              </div>
            )}
            {combined && (
              <div className="flex flex-col gap-3 rounded-xl border border-indigo-200 bg-white p-3 dark:border-indigo-500/30 dark:bg-slate-900 sm:flex-row sm:items-center">
                <p className="min-w-0 flex-1 text-sm text-slate-700 dark:text-slate-300" data-testid="combination-summary">
                  {combinationSummary(combined)}
                </p>
                <SmallButton tone="primary" className="justify-center" onClick={() => onLoad(combined)}>
                  Usar selección
                </SmallButton>
              </div>
            )}
          </div>
        )}
      </div>
    </Panel>
  );
}
