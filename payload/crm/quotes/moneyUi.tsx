// Small visual pieces of the trip file's money tabs and the finance section.
import { formatMoneyCents } from "../core";

/** A labelled amount; red when it is below 0. */
export function MoneyFigure({ label, cents, currency, testId }: { label: string; cents: number; currency: string; testId?: string }) {
  return (
    <div className="min-w-0 rounded-lg border border-slate-200 bg-slate-50 px-3 py-2 dark:border-slate-700/80 dark:bg-slate-800/50" data-testid={testId}>
      <dt className="truncate text-[11px] font-semibold uppercase tracking-[0.08em] text-slate-600 dark:text-slate-400">{label}</dt>
      <dd className={`break-words text-sm font-semibold tabular-nums ${cents < 0 ? "text-red-700 dark:text-red-400" : "text-slate-900 dark:text-white"}`}>
        {formatMoneyCents(cents, currency)}
      </dd>
    </div>
  );
}

/** The trip-file card's hint line under a form. */
export function Hint({ children }: { children: string }) {
  return <p className="mt-2 text-xs leading-relaxed text-slate-600 dark:text-slate-400">{children}</p>;
}
