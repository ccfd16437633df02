// Small visual pieces shared by the sales screens and dialogs.
import type { ButtonHTMLAttributes, ReactNode, SelectHTMLAttributes } from "react";
import { X } from "lucide-react";
import { stageInfo, stageLabel } from "../core";
import { invalidFieldClass } from "../core/app";

export function SmallButton({
  icon,
  children,
  tone = "neutral",
  className = "",
  ...rest
}: ButtonHTMLAttributes<HTMLButtonElement> & { icon?: ReactNode; tone?: "neutral" | "primary" | "violet" }) {
  const tones = {
    neutral:
      "border border-slate-200 bg-white text-slate-700 hover:bg-slate-50 dark:border-slate-700 dark:bg-slate-800 dark:text-slate-200 dark:hover:bg-slate-700",
    primary: "bg-indigo-600 text-white hover:bg-indigo-700 dark:bg-indigo-500 dark:hover:bg-indigo-400",
    violet:
      "border border-violet-200 bg-violet-50 text-violet-800 hover:bg-violet-100 dark:border-violet-500/40 dark:bg-violet-500/10 dark:text-violet-200 dark:hover:bg-violet-500/20",
  };
  return (
    <button
      type="button"
      {...rest}
      className={`inline-flex items-center gap-1.5 rounded-lg px-2.5 py-1.5 text-xs font-semibold transition focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-indigo-400 disabled:opacity-50 ${tones[tone]} ${className}`}
    >
      {icon}
      {children}
    </button>
  );
}

export function TagChips({ tags }: { tags: readonly string[] }) {
  if (tags.length === 0) return null;
  return (
    <div className="flex flex-wrap gap-1">
      {tags.map((t) => (
        <span
          key={t}
          className="rounded-md bg-indigo-50 px-1.5 py-0.5 text-[11px] font-medium text-indigo-700 ring-1 ring-inset ring-indigo-600/10 dark:bg-indigo-500/10 dark:text-indigo-200 dark:ring-indigo-400/20"
        >
          {t}
        </span>
      ))}
    </div>
  );
}

export function StageBadge({ stage }: { stage: string }) {
  return (
    <span className={`shrink-0 rounded-full px-2 py-0.5 text-[11px] font-semibold ${stageInfo(stage)?.badgeClass ?? "bg-slate-100 text-slate-700"}`}>
      {stageLabel(stage)}
    </span>
  );
}

/** Text fields and selects of every form (sales, catalog, trip file). */
export const inputClass =
  "w-full rounded-lg border border-slate-300 bg-white px-3 py-2 text-sm text-slate-900 shadow-sm outline-none transition " +
  "placeholder:text-slate-500 focus:border-indigo-500 focus:ring-2 focus:ring-indigo-500/25 disabled:cursor-not-allowed disabled:bg-slate-100 disabled:text-slate-500 " +
  "dark:border-slate-600 dark:bg-slate-800 dark:text-slate-100 dark:placeholder:text-slate-400 dark:disabled:bg-slate-800/60 dark:disabled:text-slate-500 dark:[color-scheme:dark] " +
  invalidFieldClass;

export const selectClass = inputClass + " pr-8";

export type SelectChoice = string | { value: string; label: string };

/** A select over a list of choices (a text is its own value and label), with an optional first
 * choice of value "" (`empty`: "Sin tour", "Todas las etapas"…). */
export function ChoiceSelect({
  options,
  empty,
  className = selectClass,
  ...select
}: Omit<SelectHTMLAttributes<HTMLSelectElement>, "children"> & { options: readonly SelectChoice[]; empty?: string }) {
  return (
    <select {...select} className={className}>
      {empty !== undefined && <option value="">{empty}</option>}
      {options.map((o) => {
        const choice = typeof o === "string" ? { value: o, label: o } : o;
        return (
          <option key={choice.value} value={choice.value}>
            {choice.label}
          </option>
        );
      })}
    </select>
  );
}

export function FieldLabel({ htmlFor, children }: { htmlFor?: string; children: ReactNode }) {
  return (
    <label htmlFor={htmlFor} className="mb-1 block text-xs font-medium text-slate-600 dark:text-slate-300">
      {children}
    </label>
  );
}

export function Chip({ active, children, ...rest }: ButtonHTMLAttributes<HTMLButtonElement> & { active: boolean }) {
  return (
    <button
      type="button"
      aria-pressed={active}
      {...rest}
      className={`rounded-full px-3 py-1 text-xs font-semibold transition disabled:cursor-not-allowed disabled:opacity-50 ${
        active
          ? "bg-indigo-600 text-white shadow-sm dark:bg-indigo-500"
          : "border border-slate-200 bg-white text-slate-600 hover:border-indigo-300 hover:text-indigo-700 dark:border-slate-700 dark:bg-slate-800 dark:text-slate-300 dark:hover:border-indigo-400/60 dark:hover:text-indigo-200"
      }`}
    >
      {children}
    </button>
  );
}

/** The dashed button under a paged list that draws its next page. */
export function ShowMoreButton({ label, onClick, size = "md" }: { label: string; onClick: () => void; size?: "sm" | "md" }) {
  return (
    <button
      type="button"
      onClick={onClick}
      className={`w-full border border-dashed border-slate-300 font-semibold text-slate-500 hover:border-indigo-300 hover:text-indigo-700 dark:border-slate-700 dark:text-slate-400 dark:hover:border-indigo-400/50 dark:hover:text-indigo-200 ${
        size === "sm" ? "rounded-lg py-2 text-xs" : "rounded-xl py-3 text-sm"
      }`}
    >
      {label}
    </button>
  );
}

/** "Limpiar filtros" of a filter bar, in the accent colour while any filter is set. */
export function ClearFiltersButton({ active, onClick }: { active: boolean; onClick: () => void }) {
  return (
    <button
      type="button"
      onClick={onClick}
      className={`inline-flex items-center gap-1 rounded-lg px-2.5 py-2 text-xs font-semibold hover:bg-slate-100 dark:hover:bg-slate-800 ${
        active ? "text-indigo-700 dark:text-indigo-300" : "text-slate-500 dark:text-slate-400"
      }`}
    >
      <X className="h-3.5 w-3.5" aria-hidden="true" />
      Limpiar filtros
    </button>
  );
}
