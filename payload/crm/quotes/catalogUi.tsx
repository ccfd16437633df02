// Small visual pieces of the catalog screens: panels, text areas, check boxes and badges.
import { useState, type InputHTMLAttributes, type ReactNode, type TextareaHTMLAttributes } from "react";
import { ChevronDown } from "lucide-react";
import { inputClass } from "../sales/salesUi";

export { Chip, ChoiceSelect, ClearFiltersButton, FieldLabel, ShowMoreButton, SmallButton, inputClass, selectClass } from "../sales/salesUi";

/** A white rounded panel of the catalog screens. */
export function Panel({ children, className = "", ...rest }: { children: ReactNode; className?: string } & Record<`data-${string}`, string>) {
  return (
    <section {...rest} className={`rounded-2xl border border-slate-200 bg-white p-4 shadow-sm dark:border-slate-800 dark:bg-slate-900 sm:p-5 ${className}`}>
      {children}
    </section>
  );
}

export function TextArea(props: TextareaHTMLAttributes<HTMLTextAreaElement>) {
  return <textarea {...props} className={`${inputClass} resize-y leading-relaxed ${props.className ?? ""}`} />;
}

/** A labelled check box with an optional hint line. */
export function CheckField({ label, hint, ...input }: InputHTMLAttributes<HTMLInputElement> & { label: string; hint?: string }) {
  return (
    <label className={`flex items-start gap-3 rounded-xl border border-slate-200 px-3 py-2.5 dark:border-slate-700 ${input.disabled ? "opacity-60" : "cursor-pointer hover:bg-slate-50 dark:hover:bg-slate-800/60"}`}>
      <input type="checkbox" {...input} className="mt-0.5 h-4 w-4 shrink-0 rounded border-slate-300 accent-indigo-600 dark:border-slate-600" />
      <span className="min-w-0">
        <span className="block text-sm font-medium text-slate-800 dark:text-slate-100">{label}</span>
        {hint && <span className="mt-0.5 block text-xs text-slate-500 dark:text-slate-400">{hint}</span>}
      </span>
    </label>
  );
}

const STATUS_TONES: Record<string, string> = {
  Inactivo: "bg-slate-100 text-slate-700 ring-slate-500/20 dark:bg-slate-800 dark:text-slate-300 dark:ring-slate-400/20",
  "Uso interno": "bg-amber-50 text-amber-800 ring-amber-600/20 dark:bg-amber-500/10 dark:text-amber-200 dark:ring-amber-400/30",
  Publicado: "bg-emerald-50 text-emerald-800 ring-emerald-600/20 dark:bg-emerald-500/10 dark:text-emerald-200 dark:ring-emerald-400/30",
  "Publicación simulada": "bg-sky-50 text-sky-800 ring-sky-600/20 dark:bg-sky-500/10 dark:text-sky-200 dark:ring-sky-400/30",
};

export function StatusBadge({ label }: { label: string }) {
  return (
    <span className={`inline-flex shrink-0 items-center rounded-full px-2 py-0.5 text-[11px] font-semibold ring-1 ring-inset ${STATUS_TONES[label] ?? STATUS_TONES.Inactivo}`}>
      {label}
    </span>
  );
}

/** The catalog's notice line: the last result message of any of its views. */
export function NoticeLine({ text }: { text: string }) {
  return (
    <p role="status" data-testid="catalog-notice" className="min-h-5 text-center text-sm font-medium text-slate-600 dark:text-slate-300">
      {text}
    </p>
  );
}

/** A panel whose heading opens and closes its content (closed at first). */
export function Disclosure({ title, testId, children }: { title: string; testId: string; children: ReactNode }) {
  const [open, setOpen] = useState(false);
  return (
    <section className="rounded-2xl border border-slate-200 bg-white shadow-sm dark:border-slate-800 dark:bg-slate-900" data-testid={testId}>
      <h2>
        <button
          type="button"
          aria-expanded={open}
          onClick={() => setOpen(!open)}
          className="flex w-full items-center justify-between gap-3 rounded-2xl px-4 py-3.5 text-left text-sm font-semibold text-slate-700 hover:bg-slate-50 dark:text-slate-200 dark:hover:bg-slate-800/60 sm:px-5"
        >
          {title}
          <ChevronDown className={`h-4 w-4 shrink-0 transition ${open ? "rotate-180" : ""}`} aria-hidden="true" />
        </button>
      </h2>
      {open && <div className="space-y-4 border-t border-slate-100 px-4 pb-5 pt-4 dark:border-slate-800 sm:px-5">{children}</div>}
    </section>
  );
}
