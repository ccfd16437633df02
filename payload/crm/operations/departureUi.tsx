// Small visual pieces of the departure screens: the status badge and the occupancy bar.
import type { SalidaStatus } from "../core";

const STATUS_TONES: Record<SalidaStatus, string> = {
  Planificada: "bg-slate-100 text-slate-700 ring-slate-500/20 dark:bg-slate-800 dark:text-slate-200 dark:ring-slate-400/25",
  Confirmada: "bg-emerald-50 text-emerald-800 ring-emerald-600/25 dark:bg-emerald-500/10 dark:text-emerald-200 dark:ring-emerald-400/30",
  "En curso": "bg-sky-50 text-sky-800 ring-sky-600/20 dark:bg-sky-500/10 dark:text-sky-200 dark:ring-sky-400/30",
  Completada: "bg-indigo-50 text-indigo-800 ring-indigo-600/20 dark:bg-indigo-500/10 dark:text-indigo-200 dark:ring-indigo-400/30",
  Cancelada: "bg-red-50 text-red-800 ring-red-600/20 dark:bg-red-500/10 dark:text-red-200 dark:ring-red-400/30",
};

/** A departure's status as a badge; `highlight` draws "Confirmada" stronger (the widget). */
export function DepartureStatusBadge({ status, highlight = false }: { status: SalidaStatus; highlight?: boolean }) {
  const strong = highlight && status === "Confirmada";
  return (
    <span
      data-status={status}
      className={`inline-flex shrink-0 items-center rounded-full px-2 py-0.5 text-[11px] font-semibold ring-1 ring-inset ${
        strong ? "bg-emerald-700 text-white ring-emerald-800/30 dark:bg-emerald-500 dark:text-emerald-950" : STATUS_TONES[status] ?? STATUS_TONES.Planificada
      }`}
    >
      {status}
    </span>
  );
}

/** The widget's occupancy bar: `percent` wide, red when the departure is nearly full. */
export function OccupancyBar({ percent, full }: { percent: number; full: boolean }) {
  return (
    <div className="h-1.5 w-full overflow-hidden rounded-full bg-slate-200 dark:bg-slate-700" role="presentation">
      <div
        data-occupancy={full ? "full" : "ok"}
        className={`h-full rounded-full ${full ? "bg-red-500 dark:bg-red-400" : "bg-emerald-500 dark:bg-emerald-400"}`}
        style={{ width: `${percent}%` }}
      />
    </div>
  );
}
