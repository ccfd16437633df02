// "Vista del viajero": a program as a traveller would read it.
import { fieldText } from "../core";
import type { ProgramDraft } from "./catalog";
import { durationLabel, previewLines, priceLabel } from "./catalog";

export function ProgramPreview({ program }: { program: ProgramDraft }) {
  const lines = previewLines(program);
  const includes = fieldText(program.includes).trim();
  const excludes = fieldText(program.excludes).trim();
  return (
    <article
      aria-label="Vista del viajero"
      data-testid="program-preview"
      className="overflow-hidden rounded-2xl border border-slate-200 bg-white shadow-sm dark:border-slate-700 dark:bg-slate-900"
    >
      <div className="bg-gradient-to-br from-indigo-600 via-blue-600 to-sky-500 px-5 py-5 text-white dark:from-indigo-700 dark:via-blue-800 dark:to-sky-800">
        <p className="text-[11px] font-semibold uppercase tracking-[0.14em] text-white/85">{"Vista del viajero · " + durationLabel(program.durationDays)}</p>
        <h2 className="mt-1 text-xl font-semibold leading-snug">{fieldText(program.name).trim() || "Nombre del viaje"}</h2>
        <p className="mt-2 text-sm font-semibold tabular-nums">{priceLabel(program) + " por persona"}</p>
      </div>
      <div className="space-y-4 px-5 py-5 text-sm text-slate-700 dark:text-slate-300">
        {fieldText(program.description).trim() && <p className="leading-relaxed">{program.description}</p>}
        {lines.length > 0 && (
          <ol className="space-y-2.5">
            {lines.map((line, i) => (
              <li key={i} className="flex gap-3">
                <span className={`${line.label === "•" ? "w-3" : "w-12"} shrink-0 text-xs font-semibold uppercase leading-relaxed tracking-wide text-indigo-700 dark:text-indigo-300`}>{line.label}</span>
                <span className="min-w-0 leading-relaxed">{line.text}</span>
              </li>
            ))}
          </ol>
        )}
        {includes && (
          <div>
            <h3 className="text-xs font-semibold uppercase tracking-wide text-emerald-700 dark:text-emerald-300">Incluye</h3>
            <p className="mt-1 whitespace-pre-line leading-relaxed">{includes}</p>
          </div>
        )}
        {excludes && (
          <div>
            <h3 className="text-xs font-semibold uppercase tracking-wide text-rose-700 dark:text-rose-300">No incluye</h3>
            <p className="mt-1 whitespace-pre-line leading-relaxed">{excludes}</p>
          </div>
        )}
        <p className="border-t border-slate-100 pt-3 text-xs text-slate-500 dark:border-slate-800 dark:text-slate-400">
          Tarifa sujeta a disponibilidad. La agencia confirma fechas y servicios.
        </p>
      </div>
    </article>
  );
}
