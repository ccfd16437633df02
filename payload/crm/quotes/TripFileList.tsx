// Section "Expedientes" with no lead selected: the role's trip files, filtered and searched.
import { useMemo, useState } from "react";
import { BellRing, ChevronRight } from "lucide-react";
import { useCrm } from "../core/app";
import { tripFileRows, tripListFilters, type TripListFilter } from "./tripFileView";
import { Button } from "../core/app";
import { leadPage } from "../sales";
import { OfficeEnquiryForm } from "./OfficeEnquiryForm";
import { fieldClass } from "./quoteUi";
import { sellsTrips } from "./tripRoles";

/** Rows drawn at first; the rest follow on request, so a large agency opens fast. */
export const TRIP_LIST_PAGE = 50;

export function TripFileList() {
  const crm = useCrm();
  const { snapshot, roleLeads, role, search, openTripFile } = crm;
  const formOpen = crm.tripFile?.leadId === "new";
  const mayQuote = sellsTrips(role);
  const [filter, setFilter] = useState<TripListFilter>("");
  const filters = tripListFilters(role);
  const rows = useMemo(() => tripFileRows(snapshot, roleLeads, role, filter, search), [snapshot, roleLeads, role, filter, search]);
  const [shown, setShown] = useState(TRIP_LIST_PAGE);
  const page = leadPage(
    rows.map((row) => ({ id: row.lead.id, row })),
    shown,
    TRIP_LIST_PAGE,
  );

  return (
    <div className="mx-auto max-w-5xl px-4 py-6 sm:px-8 sm:py-8" data-testid="trip-file-list">
      <div className="flex flex-wrap items-center justify-between gap-3">
        <h1 className="text-2xl font-semibold tracking-tight text-slate-900 dark:text-white">Expedientes</h1>
        {mayQuote && !formOpen && <Button onClick={() => openTripFile("new")}>Nueva cotización</Button>}
      </div>
      {mayQuote && formOpen && <OfficeEnquiryForm />}
      <div className="mt-5 flex flex-wrap items-end justify-between gap-3">
        <h2 className="text-base font-semibold text-slate-800 dark:text-slate-200">{`${formOpen ? "Clientes existentes" : "Viajes y consultas"} · ${rows.length}`}</h2>
        <div>
          <label htmlFor="trip-file-filter" className="mb-1 block text-xs font-medium text-slate-700 dark:text-slate-300">
            Filtrar expedientes
          </label>
          <select id="trip-file-filter" value={filter} onChange={(e) => setFilter(e.target.value as TripListFilter)} className={`${fieldClass} w-auto`}>
            {filters.map((f) => (
              <option key={f} value={f}>
                {f || "Todos"}
              </option>
            ))}
          </select>
        </div>
      </div>
      {rows.length === 0 ? (
        <p className="mt-6 rounded-xl border border-dashed border-slate-300 p-6 text-center text-sm text-slate-600 dark:border-slate-700 dark:text-slate-400">
          Sin expedientes para este filtro.
        </p>
      ) : (
        <ul className="mt-4 space-y-2">
          {page.visible.map(({ row }) => (
            <li key={row.lead.id}>
              <button
                type="button"
                data-trip-row={row.lead.id}
                onClick={() => openTripFile(row.lead.id, filter === "Con avisos" ? "Notificaciones" : undefined)}
                className="flex w-full items-center gap-3 rounded-xl border border-slate-200 bg-white p-4 text-left shadow-sm transition hover:border-indigo-300 hover:shadow-md focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-indigo-400 dark:border-slate-700/80 dark:bg-slate-900 dark:hover:border-indigo-400/50"
              >
                {row.hasNotice && (
                  <span className="flex h-8 w-8 shrink-0 items-center justify-center rounded-full bg-amber-100 text-amber-800 dark:bg-amber-500/15 dark:text-amber-300" title="Aviso pendiente">
                    <BellRing className="h-4 w-4" aria-label="Aviso pendiente" />
                  </span>
                )}
                <span className="min-w-0 flex-1">
                  <span className="block truncate font-semibold text-slate-900 dark:text-white">{row.lead.name}</span>
                  <span className="block text-sm text-slate-600 sm:truncate dark:text-slate-400">{row.trip}</span>
                </span>
                <span className="shrink-0 text-right">
                  <span className="block text-sm font-medium text-slate-800 dark:text-slate-200">{row.state}</span>
                  {row.notice && <span className="block text-xs font-medium text-amber-800 dark:text-amber-300">{row.notice}</span>}
                  <span className="block text-xs tabular-nums text-slate-600 dark:text-slate-400">{row.figure}</span>
                </span>
                <ChevronRight className="h-4 w-4 shrink-0 text-slate-400" aria-hidden="true" />
              </button>
            </li>
          ))}
        </ul>
      )}
      {page.moreLabel && (
        <button
          type="button"
          onClick={() => setShown(page.limit + TRIP_LIST_PAGE)}
          className="mt-3 w-full rounded-xl border border-dashed border-slate-300 py-3 text-sm font-semibold text-slate-600 hover:border-indigo-300 hover:text-indigo-700 dark:border-slate-700 dark:text-slate-400 dark:hover:border-indigo-400/50 dark:hover:text-indigo-200"
        >
          {page.moreLabel}
        </button>
      )}
    </div>
  );
}
