// The content of "Actividad y métricas" on "Mi día" (late code: the block starts closed): the
// other areas' widgets for the role, trips leaving within a week with money owed, and the
// administrators' business summary.
import { useCallback, useMemo, useRef, useState } from "react";
import type { LeadRecord, SalidaRecord } from "./index";
import { businessSummary, fieldText, formatDate, formatMoney, formatMoneyCents, todayLima, urgentBalances, type Period } from "./index";
import { useCrm } from "./app/state/CrmContext";
import { dateShortcutRange, dateShortcuts } from "../sales/leadFilters";
import { FollowUpPanel, followUpPanelProps } from "../sales/FollowUpPanel";
import { DeparturesWidget, useDepartureWidgetActions } from "../operations/DeparturesWidget";
import { downloadManifest } from "../operations/manifest";
import { homeSources } from "./homeScreen";

const card = "rounded-2xl border border-slate-200 bg-white p-4 shadow-sm dark:border-slate-800 dark:bg-slate-900";
const dateInput =
  "rounded-lg border border-slate-300 bg-white px-3 py-1.5 text-sm text-slate-900 outline-none focus:border-indigo-500 focus:ring-2 focus:ring-indigo-500/25 dark:border-slate-600 dark:bg-slate-800 dark:text-slate-100 dark:[color-scheme:dark]";

function UrgentBalances({ leads }: { leads: readonly LeadRecord[] }) {
  const crm = useCrm();
  const today = todayLima();
  const urgent = useMemo(() => urgentBalances(leads, crm.snapshot.pagos, today, homeSources.paidCents), [leads, crm.snapshot.pagos, today]);
  if (urgent.length === 0) return null;
  const sales = crm.role === "ventas";
  return (
    <section className={`${card} border-rose-200 dark:border-rose-500/30`} aria-labelledby="home-urgent" data-testid="home-urgent">
      <div className="flex flex-wrap items-start justify-between gap-2">
        <div>
          <h3 id="home-urgent" className="text-sm font-semibold text-rose-800 dark:text-rose-200">
            Urgente · 7 días
          </h3>
          <p className="text-xs text-slate-600 dark:text-slate-400">
            {urgent.length} {urgent.length === 1 ? "reserva" : "reservas"} con saldo pendiente
          </p>
        </div>
        <button
          type="button"
          onClick={() => crm.goToSection(sales ? "ventas" : "finanzas")}
          className="rounded-lg border border-rose-200 bg-rose-50 px-3 py-1.5 text-xs font-semibold text-rose-800 hover:bg-rose-100 dark:border-rose-500/40 dark:bg-rose-500/10 dark:text-rose-200 dark:hover:bg-rose-500/20"
        >
          {sales ? "Ir a Ventas" : "Ir a Cobros"}
        </button>
      </div>
      <ul className="mt-3 divide-y divide-slate-100 dark:divide-slate-800">
        {urgent.slice(0, 5).map((u) => (
          <li key={u.lead.id} className="flex items-center justify-between gap-3 py-2 text-sm">
            <span className="min-w-0">
              <span className="block truncate font-medium text-slate-900 dark:text-slate-100">{fieldText(u.lead.name)}</span>
              <span className="block text-xs text-slate-500 dark:text-slate-400">viaje {formatDate(u.lead.travelDate)}</span>
            </span>
            <span className="shrink-0 font-semibold tabular-nums text-rose-700 dark:text-rose-300">{formatMoneyCents(u.cents, u.lead.currency)} saldo</span>
          </li>
        ))}
      </ul>
    </section>
  );
}

/** Digits shrink the figure so six cards stay in one row on wide screens. */
function figureSize(text: string): string {
  const digits = text.replace(/\D/g, "").length;
  return digits > 8 ? "text-base" : digits > 5 ? "text-lg" : "text-2xl";
}

function Figure({ label, value, note, extra, testId }: { label: string; value: string; note: string; extra?: string; testId?: string }) {
  return (
    <div className="rounded-xl border border-slate-200 p-3 dark:border-slate-800" data-testid={testId}>
      <p className="text-xs font-medium text-slate-500 dark:text-slate-400">{label}</p>
      <p className={`mt-1 font-semibold tabular-nums text-slate-900 dark:text-white ${figureSize(value)}`}>{value}</p>
      {extra && <p className="text-sm font-semibold tabular-nums text-slate-700 dark:text-slate-300">{extra}</p>}
      <p className="mt-0.5 text-xs text-slate-500 dark:text-slate-400">{note}</p>
    </div>
  );
}

/** A titled short list of the summary: a main text with its detail, and a figure at the right. */
function ShortList({ heading, empty, rows }: { heading: string; empty: string; rows: { key: string; main: string; detail: string; side: string }[] }) {
  return (
    <div>
      <h4 className="text-xs font-semibold uppercase tracking-wide text-slate-500 dark:text-slate-400">{heading}</h4>
      {rows.length === 0 ? (
        <p className="mt-1 text-sm text-slate-500 dark:text-slate-400">{empty}</p>
      ) : (
        <ul className="mt-1 divide-y divide-slate-100 text-sm dark:divide-slate-800">
          {rows.map((r) => (
            <li key={r.key} className="flex items-center justify-between gap-2 py-1.5">
              <span className="min-w-0 truncate text-slate-800 dark:text-slate-200">
                {r.main}
                <span className="text-slate-500 dark:text-slate-400">{r.detail}</span>
              </span>
              <span className="shrink-0 text-xs tabular-nums text-slate-600 dark:text-slate-400">{r.side}</span>
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}

function BusinessSummary() {
  const crm = useCrm();
  const { snapshot, roleLeads } = crm;
  const [period, setPeriod] = useState<Period>({ from: "", to: "" });
  const today = todayLima();
  const s = useMemo(() => businessSummary(snapshot, roleLeads, period, today), [snapshot, roleLeads, period, today]);
  const programName = (id: string | undefined) => fieldText(snapshot.tours.find((t) => t.id === id)?.name) || "—";

  return (
    <section className={card} aria-labelledby="home-business" data-testid="home-business">
      <p className="text-[11px] font-semibold uppercase tracking-[0.08em] text-indigo-700 dark:text-indigo-300">Métricas</p>
      <h3 id="home-business" className="text-base font-semibold text-slate-900 dark:text-white">
        Resumen del negocio
      </h3>
      <div className="mt-3 flex flex-wrap items-end gap-2">
        <label className="flex items-center gap-1.5 text-xs font-medium text-slate-600 dark:text-slate-300">
          Desde
          <input type="date" aria-label="Desde" className={dateInput} value={period.from} onChange={(e) => setPeriod({ ...period, from: e.target.value })} />
        </label>
        <label className="flex items-center gap-1.5 text-xs font-medium text-slate-600 dark:text-slate-300">
          Hasta
          <input type="date" aria-label="Hasta" className={dateInput} value={period.to} onChange={(e) => setPeriod({ ...period, to: e.target.value })} />
        </label>
        <div className="flex flex-wrap gap-1.5">
          {dateShortcuts.map((shortcut) => (
            <button
              key={shortcut.key}
              type="button"
              onClick={() => setPeriod(dateShortcutRange(shortcut.key, todayLima()))}
              className="rounded-full border border-slate-200 px-3 py-1 text-xs font-medium text-slate-600 transition hover:border-indigo-300 hover:bg-indigo-50 hover:text-indigo-700 dark:border-slate-700 dark:text-slate-300 dark:hover:border-indigo-400/50 dark:hover:bg-indigo-500/10 dark:hover:text-indigo-200"
            >
              {shortcut.label}
            </button>
          ))}
        </div>
      </div>

      <div className="mt-4 grid grid-cols-2 gap-3 md:grid-cols-3 xl:grid-cols-6" data-testid="business-cards">
        <Figure label="Leads activos" value={String(s.activeLeads)} note={`de ${s.periodLeads} totales en período`} />
        <Figure label="Pipeline (valor)" value={formatMoney(s.pipelineUsd, "USD")} note="en progreso" />
        <Figure label="Salidas activas" value={String(s.activeDepartures)} note={`de ${s.periodDepartures} programadas en período`} />
        <Figure label="Tours activos" value={String(s.activePrograms)} note="en catálogo" />
        <Figure label="Pasajeros" value={String(s.passengers)} note="registrados en período" />
        <Figure
          label="Ingresos clientes"
          value={formatMoney(s.incomeUsd, "USD")}
          extra={formatMoney(s.incomePen, "PEN")}
          note={`${s.payments} pagos recibidos · Multi-divisa USD + PEN`}
        />
      </div>

      <div className="mt-5 grid gap-5 lg:grid-cols-2">
        <div>
          <h4 className="text-sm font-semibold text-slate-900 dark:text-white">Tasa de conversión por origen</h4>
          {s.conversion.length === 0 ? (
            <p className="mt-2 text-sm text-slate-500 dark:text-slate-400">Sin datos suficientes para el gráfico.</p>
          ) : (
            <ul className="mt-2 space-y-2" data-testid="origin-conversion">
              {s.conversion.map((c) => (
                <li key={c.origin} className="grid grid-cols-[6rem_1fr_3rem] items-center gap-2 text-xs">
                  <span className="truncate font-medium text-slate-700 dark:text-slate-300">{c.origin}</span>
                  <span className="relative h-5 overflow-hidden rounded-md bg-slate-100 dark:bg-slate-800">
                    <span className="absolute inset-y-0 left-0 rounded-md bg-indigo-500/80 dark:bg-indigo-400/70" style={{ width: `${c.rate}%` }} />
                    <span className="relative px-2 font-semibold leading-5 text-slate-900 dark:text-white">{`${c.booked}/${c.total}`}</span>
                  </span>
                  <span className="text-right font-semibold tabular-nums text-slate-700 dark:text-slate-300">{c.rate}%</span>
                </li>
              ))}
            </ul>
          )}
        </div>
        <div className="space-y-4">
          <ShortList
            heading="ÚLTIMOS LEADS (período)"
            empty="Sin leads en el período."
            rows={s.latestLeads.map((l) => ({ key: l.id, main: fieldText(l.name), detail: " · " + fieldText(l.origin), side: `${formatMoney(Number(l.value) || 0, l.currency)} · ${l.stage}` }))}
          />
          <ShortList
            heading="PRÓXIMAS SALIDAS (período)"
            empty="Sin salidas próximas en el período."
            rows={s.nextDepartures.map((d) => ({ key: d.id, main: fieldText(d.code), detail: " · " + programName(d.tourId), side: `${formatDate(d.departureDate)} · ${d.status}` }))}
          />
          {s.bestSellers.length > 0 && (
            <div>
              <h4 className="text-xs font-semibold uppercase tracking-wide text-slate-500 dark:text-slate-400">TOURS MÁS VENDIDOS</h4>
              <ul className="mt-1 divide-y divide-slate-100 text-sm dark:divide-slate-800">
                {s.bestSellers.map((b) => (
                  <li key={b.tourId} className="flex items-center justify-between gap-2 py-1.5">
                    <span className="truncate text-slate-800 dark:text-slate-200">{b.name}</span>
                    <span className="shrink-0 text-xs font-semibold text-slate-600 dark:text-slate-400">{b.count} reservas</span>
                  </li>
                ))}
              </ul>
            </div>
          )}
        </div>
      </div>
    </section>
  );
}

/** The departures of this week (else the next seven days), with "Ver todas" opening Salidas. */
function HomeDepartures() {
  const crm = useCrm();
  const { snapshot } = crm;
  // Callbacks that stay the same between displays, so the widget is not drawn again for nothing.
  const paths = useRef(crm);
  paths.current = crm;
  const widget = useDepartureWidgetActions();
  const seeAll = useCallback(() => paths.current.goToSection("operaciones"), []);
  const manifest = useCallback((s: SalidaRecord) => void downloadManifest(paths.current.snapshot, s), []);
  return (
    <DeparturesWidget
      departures={snapshot.salidas}
      passengers={snapshot.passengers}
      programs={snapshot.tours}
      onCopyLink={widget.copyLink}
      onToggleChecklist={widget.toggle}
      onManifest={manifest}
      onSeeAll={seeAll}
    />
  );
}

export function HomeActivity() {
  const crm = useCrm();
  const ops = crm.role === "admin" || crm.role === "operaciones";
  const others = crm.role === "admin" || crm.role === "finanzas" || crm.role === "ventas";
  return (
    <div className="space-y-4 p-3 sm:p-4" data-testid="home-activity-content">
      {ops && <HomeDepartures />}
      {others && <UrgentBalances leads={crm.roleLeads} />}
      {others && (
        <div className={card}>
          <FollowUpPanel {...followUpPanelProps(crm)} />
        </div>
      )}
      {crm.role === "admin" && <BusinessSummary />}
    </div>
  );
}
