// Section "reportes": every report card over one date range — trip profitability, the sellers'
// ranking with estimated commissions, campaigns and their spend, bookings by origin and by
// destination, departures' occupancy, payments, leads by stage and collections by method —
// each exporting what it shows to a one-sheet workbook.
import { useMemo, useState, type ReactNode } from "react";
import { FileSpreadsheet, X } from "lucide-react";
import type { AgencySnapshot, LeadRecord } from "../core";
import { formatMoney, formatMoneyCents } from "../core";
import { useCrm } from "../core/app";
import { exportSheet } from "../operations";
import { ProfitabilityList } from "../quotes/ProfitabilityList";
import { campaignExportRows, campaignReturns, typedSpend, withCampaignSpend } from "./campaigns";
import { leadProgramTitle } from "./leadFilters";
import { commissionRate, groupedTotals, sellerRanking, totalsExportRows, type GroupedTotal, type TotalEntry } from "./metrics";
import {
  bookedEntries,
  leadsByStage,
  movementExportRows,
  occupancy,
  occupancyExportRows,
  occupancyLine,
  paymentSummary,
  reportData,
  stageExportRows,
  withSellerNames,
  type ReportRange,
} from "./metricsReports";
import { inputClass } from "./salesUi";
import type { TeamMember } from "./team";

/** The one-sheet export: rows (same keys, in order), file name without extension, colour theme. */
export type ExportSheet = (rows: readonly Record<string, string | number>[], fileName: string, theme: string) => unknown;

export interface ReportsScreenProps {
  leads: readonly LeadRecord[];
  snapshot: AgencySnapshot;
  team: readonly TeamMember[];
  applyUpdate: (f: (snapshot: AgencySnapshot) => AgencySnapshot) => void;
  openTripFile: (leadId: string, tab?: string) => void;
  exportSheet: ExportSheet;
}

/** Gold, silver and bronze for the first three sellers (drawn, so no emoji font is needed). */
const MEDALS = [
  { label: "Oro", look: "bg-amber-300 text-amber-950 ring-amber-500/60" },
  { label: "Plata", look: "bg-slate-300 text-slate-900 ring-slate-500/50" },
  { label: "Bronce", look: "bg-orange-300 text-orange-950 ring-orange-600/50" },
];
const card = "rounded-2xl border border-slate-200 bg-white p-4 shadow-sm sm:p-5 dark:border-slate-800 dark:bg-slate-900";
const th = "px-2 py-2 text-left text-xs font-semibold text-slate-500 dark:text-slate-400";
const td = "px-2 py-2 tabular-nums text-slate-800 dark:text-slate-200";

function TableHead({ columns }: { columns: readonly string[] }) {
  return (
    <thead>
      <tr className="border-b border-slate-100 dark:border-slate-800">
        {columns.map((h) => (
          <th key={h} className={th}>
            {h}
          </th>
        ))}
      </tr>
    </thead>
  );
}

function ExportButton({ onClick, label = "Exportar Excel" }: { onClick: () => void; label?: string }) {
  return (
    <button
      type="button"
      data-warm="xlsx"
      onClick={onClick}
      className="inline-flex shrink-0 items-center gap-1.5 rounded-lg border border-emerald-200 bg-emerald-50 px-2.5 py-1.5 text-xs font-semibold text-emerald-800 hover:bg-emerald-100 dark:border-emerald-500/40 dark:bg-emerald-500/10 dark:text-emerald-200 dark:hover:bg-emerald-500/20"
    >
      <FileSpreadsheet className="h-3.5 w-3.5" />
      {label}
    </button>
  );
}

function Card({ title, kicker, action, children, testId }: { title: string; kicker?: string; action?: ReactNode; children: ReactNode; testId?: string }) {
  return (
    <section className={card} data-testid={testId} aria-label={title}>
      <div className="mb-3 flex items-start justify-between gap-2">
        <div>
          {kicker && <p className="text-[11px] font-semibold uppercase tracking-[0.08em] text-indigo-700 dark:text-indigo-300">{kicker}</p>}
          <h2 className="text-sm font-semibold text-slate-900 dark:text-white">{title}</h2>
        </div>
        {action}
      </div>
      {children}
    </section>
  );
}

function TotalsCard({ title, totals, file, exportSheet }: { title: string; totals: GroupedTotal[]; file: string; exportSheet: ExportSheet }) {
  return (
    <Card title={title} testId={`totals-${file}`} action={<ExportButton onClick={() => void exportSheet(totalsExportRows(totals), file, "pagos")} />}>
      {totals.length === 0 ? (
        <p className="text-sm text-slate-500 dark:text-slate-400">Sin movimientos en estas fechas.</p>
      ) : (
        <ul className="space-y-1 text-sm">
          {totals.map((t) => (
            <li key={`${t.cc}:${t.name}`} className="flex justify-between gap-3">
              <span className="truncate text-slate-700 dark:text-slate-300">{t.name}</span>
              <span className="shrink-0 font-semibold tabular-nums text-slate-900 dark:text-white">{formatMoney(t.cents / 100, t.cc)}</span>
            </li>
          ))}
        </ul>
      )}
    </Card>
  );
}

/** The spend field of one campaign: edited as text, stored as dollars when it leaves the field. */
function SpendField({ spend, label, onSave }: { spend: number; label: string; onSave: (dollars: number) => void }) {
  const [text, setText] = useState<string | null>(null);
  return (
    <span className="block w-28">
    <input
      type="number"
      min={0}
      step="0.01"
      inputMode="decimal"
      aria-label={"Gasto ads " + label}
      className={`${inputClass} py-1`}
      value={text ?? (spend > 0 ? String(spend) : "")}
      onChange={(e) => setText(e.target.value)}
      onBlur={() => {
        if (text === null) return;
        setText(null);
        const dollars = typedSpend(text);
        if (dollars !== spend) onSave(dollars);
      }}
      onKeyDown={(e) => {
        if (e.key === "Enter") e.currentTarget.blur();
      }}
    />
    </span>
  );
}

export function ReportsScreen({ leads: roleLeads, snapshot, team, applyUpdate, openTripFile, exportSheet }: ReportsScreenProps) {
  const [range, setRange] = useState<ReportRange>({ from: "", to: "" });
  const data = useMemo(() => reportData(snapshot, roleLeads, range), [snapshot, roleLeads, range]);
  const ranking = useMemo(() => sellerRanking(withSellerNames(data.leads, team), data.movements, data.rate), [data, team]);
  const campaigns = useMemo(() => campaignReturns(data.leads, snapshot.campaignSpend), [data.leads, snapshot.campaignSpend]);
  const byOrigin = useMemo(() => groupedTotals(bookedEntries(data.leads, (l) => l.origin || "Otro")), [data.leads]);
  const byDestination = useMemo(() => {
    const tours = [...snapshot.tours];
    return groupedTotals(bookedEntries(data.leads, (l) => leadProgramTitle(l, tours)));
  }, [data.leads, snapshot.tours]);
  const seats = useMemo(() => occupancy(data.departures, snapshot.passengers), [data.departures, snapshot.passengers]);
  const payments = useMemo(() => paymentSummary(data.movements), [data.movements]);
  const stages = useMemo(() => leadsByStage(data.leads), [data.leads]);
  const byMethod = useMemo(
    () => groupedTotals(data.collections.map((m): TotalEntry => ({ key: m.method || "Otro", currency: m.currency, amount: Number(m.amount) || 0 }))),
    [data.collections],
  );
  const [rateText, setRateText] = useState<string | null>(null);

  const saveRate = (text: string) => {
    const rate = commissionRate(text);
    applyUpdate((s) => ({ ...s, commissionPct: rate }));
  };

  return (
    <div className="mx-auto max-w-7xl space-y-5 px-4 py-6 sm:px-8 sm:py-8" data-testid="reports-screen">
      <h1 className="text-2xl font-semibold tracking-tight text-slate-900 dark:text-white">Reportes</h1>

      <section className={card} aria-label="Filtrar reportes por fechas">
        <h2 className="text-sm font-semibold text-slate-900 dark:text-white">Filtrar reportes por fechas (aplica a todos los reportes y exportaciones)</h2>
        <div className="mt-3 flex flex-wrap items-end gap-2">
          <label className="flex items-center gap-1.5 text-xs font-medium text-slate-600 dark:text-slate-300">
            Desde
            <input type="date" aria-label="Desde" className={`${inputClass} w-40`} value={range.from} onChange={(e) => setRange({ ...range, from: e.target.value })} />
          </label>
          <label className="flex items-center gap-1.5 text-xs font-medium text-slate-600 dark:text-slate-300">
            Hasta
            <input type="date" aria-label="Hasta" className={`${inputClass} w-40`} value={range.to} onChange={(e) => setRange({ ...range, to: e.target.value })} />
          </label>
          <button
            type="button"
            onClick={() => setRange({ from: "", to: "" })}
            className="inline-flex items-center gap-1 rounded-lg px-2.5 py-2 text-xs font-semibold text-slate-600 hover:bg-slate-100 dark:text-slate-300 dark:hover:bg-slate-800"
          >
            <X className="h-3.5 w-3.5" />
            Limpiar fechas
          </button>
        </div>
        <p className="mt-2 text-xs text-slate-500 dark:text-slate-400">Los filtros de fecha se aplican a leads (por fecha de viaje), pagos y salidas.</p>
      </section>

      <ProfitabilityList leads={data.leads} movements={snapshot.pagos} onOpen={openTripFile} />

      <Card title="Proyección de comisiones" kicker="Equipo comercial" testId="report-sellers">
        <div className="mb-3 flex flex-wrap items-center justify-between gap-2">
          <p className="text-xs text-slate-500 dark:text-slate-400">{`Estimación al ${data.rate}% sobre cobros. Registra los importes reales en Rentabilidad.`}</p>
          <label className="flex items-center gap-1.5 whitespace-nowrap text-xs font-medium text-slate-600 dark:text-slate-300">
            % comisión
            <span className="block w-20">
            <input
              type="number"
              min={0}
              max={50}
              step="0.5"
              aria-label="% comisión"
              className={`${inputClass} py-1`}
              value={rateText ?? String(data.rate)}
              onChange={(e) => setRateText(e.target.value)}
              onBlur={() => {
                if (rateText === null) return;
                saveRate(rateText);
                setRateText(null);
              }}
              onKeyDown={(e) => {
                if (e.key === "Enter") e.currentTarget.blur();
              }}
            />
            </span>
          </label>
        </div>
        {ranking.length === 0 ? (
          <p className="text-sm text-slate-500 dark:text-slate-400">Asigna leads a vendedores para ver el ranking.</p>
        ) : (
          <div className="overflow-x-auto">
            <table className="w-full min-w-[28rem] text-sm">
              <TableHead columns={["Vendedor", "Leads", "Reservas", "Cobrado", "Comisión"]} />
              <tbody>
                {ranking.map((r, i) => (
                  <tr key={r.name} className="border-b border-slate-50 last:border-0 dark:border-slate-800/60">
                    <td className={`${td} font-medium`}>
                      {i < 3 && (
                        <span
                          role="img"
                          aria-label={"Medalla de " + MEDALS[i].label.toLowerCase()}
                          className={`mr-2 inline-flex h-5 w-5 items-center justify-center rounded-full text-[10px] font-bold ring-2 ${MEDALS[i].look}`}
                        >
                          {i + 1}
                        </span>
                      )}
                      {r.name}
                    </td>
                    <td className={td}>{r.leads}</td>
                    <td className={td}>{r.reservas}</td>
                    <td className={td}>{formatMoney(r.cobradoUSD, "USD")}</td>
                    <td className={td}>{formatMoney(r.comisionUSD, "USD")}</td>
                  </tr>
                ))}
              </tbody>
            </table>
          </div>
        )}
      </Card>

      <Card
        title="Campañas y ROI"
        kicker="Marketing"
        testId="report-campaigns"
        action={<ExportButton label="Excel" onClick={() => void exportSheet(campaignExportRows(campaigns), "campanas-roi-crm", "leads")} />}
      >
        <p className="mb-3 text-xs text-slate-500 dark:text-slate-400">Landing camp:… · ingresa gasto en ads para ver costo/lead</p>
        {campaigns.length === 0 ? (
          <p className="text-sm text-slate-500 dark:text-slate-400">Aún no hay leads con campaña. Genera un link en Accesos → Leads.</p>
        ) : (
          <div className="overflow-x-auto">
            <table className="w-full min-w-[40rem] text-sm">
              <TableHead columns={["Campaña", "Leads", "Res.", "Conv.", "Pipeline", "Gasto ads", "$/lead"]} />
              <tbody>
                {campaigns.map((c) => (
                  <tr key={c.key} className="border-b border-slate-50 last:border-0 dark:border-slate-800/60" data-campaign={c.key}>
                    <td className={`${td} font-medium`}>{c.label}</td>
                    <td className={td}>{c.leads}</td>
                    <td className={td}>{c.reservas}</td>
                    <td className={td}>{c.conversionPct}%</td>
                    <td className={td}>{formatMoney(c.pipelineUSD, "USD")}</td>
                    <td className={td}>
                      <SpendField
                        spend={c.spendUSD}
                        label={c.label}
                        onSave={(dollars) => applyUpdate((s) => ({ ...s, campaignSpend: withCampaignSpend(s.campaignSpend, c.key, dollars) }))}
                      />
                    </td>
                    <td className={td} data-testid="cost-per-lead">
                      {c.costPerLead === undefined ? "—" : formatMoney(c.costPerLead, "USD")}
                    </td>
                  </tr>
                ))}
              </tbody>
            </table>
          </div>
        )}
      </Card>

      <div className="grid gap-5 lg:grid-cols-2">
        <TotalsCard title="Reservas por origen" totals={byOrigin} file="reservas-por-origen" exportSheet={exportSheet} />
        <Card title="Ocupación por salida" testId="report-occupancy" action={<ExportButton onClick={() => void exportSheet(occupancyExportRows(seats), "ocupacion-salidas", "salidas")} />}>
          {seats.length === 0 ? (
            <p className="text-sm text-slate-500 dark:text-slate-400">Sin salidas en estas fechas.</p>
          ) : (
            <ul className="space-y-1 text-sm tabular-nums text-slate-700 dark:text-slate-300">
              {seats.slice(0, 6).map((o, i) => (
                <li key={i}>{occupancyLine(o)}</li>
              ))}
            </ul>
          )}
        </Card>
        <TotalsCard title="Reservas por destino" totals={byDestination} file="reservas-por-destino" exportSheet={exportSheet} />
        <Card title="Resumen de pagos" testId="report-payments" action={<ExportButton onClick={() => void exportSheet(movementExportRows(data.movements), "pagos", "pagos")} />}>
          <ul className="space-y-1 text-sm text-slate-700 dark:text-slate-300">
            {payments.lines.map((l) => (
              <li key={l.currency} className="tabular-nums">
                {`Cobros ${formatMoneyCents(l.collected, l.currency)} · Egresos ${formatMoneyCents(l.spent, l.currency)}`}
              </li>
            ))}
            <li>{`Pendientes: ${payments.pending}`}</li>
          </ul>
        </Card>
        <Card title="Leads por etapa" testId="report-stages" action={<ExportButton onClick={() => void exportSheet(stageExportRows(data.leads), "leads-por-etapa", "leads")} />}>
          <ul className="space-y-1 text-sm text-slate-700 dark:text-slate-300">
            {stages.map((s) => (
              <li key={s.key}>{`${s.label}: ${s.count}`}</li>
            ))}
          </ul>
        </Card>
        <TotalsCard title="Ingresos por método de pago" totals={byMethod} file="cobros-por-metodo" exportSheet={exportSheet} />
      </div>

      <p className="text-xs text-slate-500 dark:text-slate-400">
        Usa los filtros de fecha arriba para acotar todos los reportes y las exportaciones a Excel. Los reportes respetan también el valor de los leads. Para reportes más
        avanzados (PDF, gráficos) podemos agregar después.
      </p>
    </div>
  );
}

/** The section screen: the signed-in role's leads and the store's update paths. */
export function ReportsSection() {
  const crm = useCrm();
  return (
    <ReportsScreen leads={crm.roleLeads} snapshot={crm.snapshot} team={crm.team} applyUpdate={crm.applyUpdate} openTripFile={crm.openTripFile} exportSheet={exportSheet} />
  );
}
