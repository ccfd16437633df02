// "Rentabilidad por viaje": the booked trips among the leads a report selects, grouped by
// currency, with their estimated margin; a row opens the trip file on "Rentabilidad".
import { useMemo, useState } from "react";
import type { LeadRecord, PagoRecord } from "../core";
import { formatMoneyCents } from "../core";
import { leadPage } from "../sales";
import { ChoiceSelect, ShowMoreButton } from "../sales/salesUi";
import { MARGIN_FILTERS, profitabilityGroups, type MarginFilter, type ProfitabilityRow } from "./profitability";
import { Card, Field } from "./quoteUi";

export interface ProfitabilityListProps {
  leads: readonly LeadRecord[];
  movements: readonly PagoRecord[];
  /** Opens a lead's trip file on the named tab. */
  onOpen: (leadId: string, tab: string) => void;
}

/** Trips drawn at first in each currency; the heading's count and sums cover them all. */
export const PROFIT_PAGE = 50;

export function ProfitabilityList({ leads, movements, onOpen }: ProfitabilityListProps) {
  const [filter, setFilter] = useState<MarginFilter>("");
  // Rows drawn per currency; a new filter starts again from the first page.
  const [shown, setShown] = useState<Record<string, number>>({});
  const groups = useMemo(() => profitabilityGroups(leads, movements, filter), [leads, movements, filter]);
  return (
    <Card title="Rentabilidad por viaje">
      <div data-testid="profitability-list" className="space-y-4">
        <div className="flex flex-wrap items-end justify-between gap-3">
          <p className="max-w-xl text-xs leading-relaxed text-slate-600 dark:text-slate-400">
            Reservas por fecha de viaje. Los importes incluyen todos sus movimientos. El margen es estimado y depende de los gastos registrados.
          </p>
          <Field id="margin-filter" label="Estado del margen" className="w-full sm:w-48">
            <ChoiceSelect
              id="margin-filter"
              value={filter}
              onChange={(e) => {
                setFilter(e.target.value as MarginFilter);
                setShown({});
              }}
              options={MARGIN_FILTERS.map((f) => ({ value: f, label: f || "Todos" }))}
            />
          </Field>
        </div>
        {groups.length === 0 ? (
          <p className="rounded-lg border border-dashed border-slate-300 px-4 py-6 text-center text-sm text-slate-600 dark:border-slate-700 dark:text-slate-400">Sin reservas para este filtro.</p>
        ) : (
          groups.map((group) => {
            const page = leadPage(
              group.rows.map((row) => ({ id: row.lead.id, row })),
              shown[group.currency] ?? PROFIT_PAGE,
              PROFIT_PAGE,
            );
            return (
              <section key={group.currency} data-currency-group={group.currency}>
                <div className="flex flex-wrap items-baseline justify-between gap-2 border-b border-slate-200 pb-2 dark:border-slate-800">
                  <h3 className="text-sm font-semibold text-slate-900 dark:text-white">{group.heading}</h3>
                  <p className="text-xs tabular-nums text-slate-600 dark:text-slate-400">
                    {`Venta ${formatMoneyCents(group.sale, group.currency)} · Por pagar ${formatMoneyCents(group.pending, group.currency)} · Caja neta ${formatMoneyCents(group.net, group.currency)}`}
                  </p>
                </div>
                <ul className="divide-y divide-slate-100 dark:divide-slate-800">
                  {page.visible.map(({ row }) => (
                    <ProfitRow key={row.lead.id} row={row} onOpen={onOpen} />
                  ))}
                </ul>
                {page.moreLabel && (
                  <ShowMoreButton size="sm" label={page.moreLabel} onClick={() => setShown((m) => ({ ...m, [group.currency]: page.limit + PROFIT_PAGE }))} />
                )}
              </section>
            );
          })
        )}
      </div>
    </Card>
  );
}

function ProfitRow({ row, onOpen }: { row: ProfitabilityRow; onOpen: ProfitabilityListProps["onOpen"] }) {
  const cc = row.lead.currency;
  const { margin, percent, pending, sale } = row.finance;
  return (
    <li>
      <button
        type="button"
        data-profit-row={row.lead.id}
        onClick={() => onOpen(row.lead.id, "Rentabilidad")}
        className="flex w-full flex-wrap items-start justify-between gap-2 rounded-lg px-2 py-2.5 text-left hover:bg-slate-50 dark:hover:bg-slate-800/60"
      >
        <span className="min-w-0">
          <span className="block truncate font-medium text-slate-900 dark:text-white">{row.lead.name}</span>
          <span className="block truncate text-xs text-slate-600 dark:text-slate-400">{`${row.title} · ${formatMoneyCents(sale, cc)}`}</span>
        </span>
        <span className="text-right">
          <span className={`block text-sm font-semibold tabular-nums ${margin !== null && margin < 0 ? "text-red-700 dark:text-red-400" : "text-slate-900 dark:text-white"}`}>
            {margin !== null ? formatMoneyCents(margin, cc) + (percent !== null ? ` · ${percent} %` : "") : row.review ? "Revisar" : "Sin gastos"}
          </span>
          <span className="block text-xs text-slate-600 dark:text-slate-400">{pending > 0 ? `Por pagar ${formatMoneyCents(pending, cc)}` : "Margen estimado"}</span>
        </span>
      </button>
    </li>
  );
}
