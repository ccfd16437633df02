// Section "Cobros" (finanzas): every money movement of the agency, filtered, with the booking
// balances, the movement form and the way to the trip file of the movements it made.
import { useMemo, useState } from "react";
import type { PagoRecord } from "../core";
import { formatMoney } from "../core";
import { Button, notify, useCrm } from "../core/app";
import { ChoiceSelect, FieldLabel, ShowMoreButton, inputClass } from "../sales/salesUi";
import { leadPage } from "../sales";
import { MOVEMENT_TYPES, PAGO_STATUSES } from "../quotes";
import { BalanceCard } from "./BalanceCard";
import { MovementForm } from "./MovementForm";
import {
  DELETE_MOVEMENT_QUESTION,
  MOVEMENT_FILTER_KEYS,
  deleteMovement,
  filterMovements,
  financeHeaderLine,
  financeTotals,
  liveCommissionPayments,
  movementRowActions,
  type MovementFilters,
} from "./movements";

/** Rows drawn at a time. */
export const MOVEMENT_PAGE = 100;

const STATUS_TONES: Record<string, string> = {
  Pagado: "bg-emerald-50 text-emerald-800 ring-emerald-600/20 dark:bg-emerald-500/10 dark:text-emerald-200 dark:ring-emerald-400/30",
  Pendiente: "bg-amber-50 text-amber-800 ring-amber-600/20 dark:bg-amber-500/10 dark:text-amber-200 dark:ring-amber-400/30",
};
const OTHER_TONE = "bg-sky-50 text-sky-800 ring-sky-600/20 dark:bg-sky-500/10 dark:text-sky-200 dark:ring-sky-400/30";

export function FinanceScreen() {
  const crm = useCrm();
  const { snapshot, screenFilters, setScreenFilter } = crm;
  const filters: MovementFilters = {
    from: screenFilters[MOVEMENT_FILTER_KEYS.from] ?? "",
    to: screenFilters[MOVEMENT_FILTER_KEYS.to] ?? "",
    status: screenFilters[MOVEMENT_FILTER_KEYS.status] ?? "",
    currency: screenFilters[MOVEMENT_FILTER_KEYS.currency] ?? "",
    type: screenFilters[MOVEMENT_FILTER_KEYS.type] ?? "",
  };
  const setFilter = (key: keyof MovementFilters, value: string) => setScreenFilter(MOVEMENT_FILTER_KEYS[key], value);
  const [form, setForm] = useState<{ movement: PagoRecord | null } | null>(null);
  const [shown, setShown] = useState(MOVEMENT_PAGE);

  const names = useMemo(() => new Map(snapshot.leads.map((l) => [l.id, l.name])), [snapshot.leads]);
  const leadName = (id: string | undefined) => (id ? names.get(id) ?? "" : "");
  const key = `${filters.from}|${filters.to}|${filters.status}|${filters.currency}|${filters.type}`;
  const listed = useMemo(() => filterMovements(snapshot.pagos, leadName, crm.search, filters), [snapshot.pagos, names, crm.search, key]);
  const totals = financeTotals(listed);
  const live = useMemo(() => liveCommissionPayments(snapshot.pagos), [snapshot.pagos]);
  const { visible, moreLabel } = leadPage(listed, shown, MOVEMENT_PAGE);

  function remove(movement: PagoRecord) {
    if (!window.confirm(DELETE_MOVEMENT_QUESTION)) return;
    const checked = deleteMovement(crm.snapshot, movement.id);
    if ("error" in checked) {
      notify.error(checked.error);
      return;
    }
    crm.applyUpdate((current) => {
      const result = deleteMovement(current, movement.id);
      return "error" in result ? current : result.snapshot;
    });
  }

  return (
    <div className="mx-auto max-w-6xl space-y-5 px-4 py-6 sm:px-8 sm:py-8" data-testid="finance-screen">
      <div className="flex flex-wrap items-end justify-between gap-3">
        <div className="min-w-0">
          <h1 className="text-2xl font-semibold tracking-tight text-slate-900 dark:text-white">Cobros</h1>
          <p className="mt-0.5 text-sm text-slate-600 dark:text-slate-400" data-testid="finance-totals">
            {financeHeaderLine(totals)}
          </p>
        </div>
        <Button onClick={() => setForm({ movement: null })}>Registrar Pago / Gasto</Button>
      </div>

      <BalanceCard leads={crm.roleLeads} movements={snapshot.pagos} onCollect={(id) => crm.openTripFile(id, "Cobros y facturas")} />

      <div className="grid gap-3 rounded-2xl border border-slate-200 bg-white p-4 shadow-sm sm:grid-cols-3 lg:grid-cols-6 lg:items-end dark:border-slate-800 dark:bg-slate-900" data-testid="movement-filters">
        <div>
          <FieldLabel htmlFor="mf-from">Desde</FieldLabel>
          <input id="mf-from" type="date" className={inputClass} value={filters.from} onChange={(e) => setFilter("from", e.target.value)} />
        </div>
        <div>
          <FieldLabel htmlFor="mf-to">Hasta</FieldLabel>
          <input id="mf-to" type="date" className={inputClass} value={filters.to} onChange={(e) => setFilter("to", e.target.value)} />
        </div>
        <ChoiceSelect aria-label="Estado" value={filters.status} onChange={(e) => setFilter("status", e.target.value)} empty="Todos estados" options={PAGO_STATUSES} />
        <ChoiceSelect aria-label="Divisa" value={filters.currency} onChange={(e) => setFilter("currency", e.target.value)} empty="Todas divisas" options={["USD", "PEN"]} />
        <ChoiceSelect aria-label="Tipo" value={filters.type} onChange={(e) => setFilter("type", e.target.value)} empty="Todos los tipos" options={MOVEMENT_TYPES} />
        <Button variant="secondary" onClick={() => (Object.keys(MOVEMENT_FILTER_KEYS) as (keyof MovementFilters)[]).forEach((k) => setFilter(k, ""))}>
          Limpiar filtros
        </Button>
      </div>

      {listed.length === 0 ? (
        <div className="rounded-2xl border border-dashed border-slate-300 bg-white/60 px-6 py-12 text-center text-sm text-slate-600 dark:border-slate-700 dark:bg-slate-900/40 dark:text-slate-400">
          Sin movimientos aún. Ejemplos de tipos: Adelanto cliente, Pago a proveedor, Gasto operativo.
        </div>
      ) : (
        <ul className="divide-y divide-slate-100 overflow-hidden rounded-2xl border border-slate-200 bg-white shadow-sm dark:divide-slate-800 dark:border-slate-800 dark:bg-slate-900" data-testid="movement-list">
          {visible.map((m) => {
            const actions = movementRowActions(m, live);
            return (
              <li key={m.id} data-movement-row={m.id} data-status={m.status} className="flex flex-wrap items-center justify-between gap-3 px-4 py-3">
                <div className="min-w-0">
                  <p className="truncate font-medium text-slate-900 dark:text-white">
                    {m.concept || m.type}
                    <span className="font-normal text-slate-600 dark:text-slate-400">{` · ${m.method}`}</span>
                  </p>
                  <p className="mt-0.5 flex flex-wrap items-center gap-1.5 text-xs text-slate-600 dark:text-slate-400">
                    <span className={`rounded-full px-2 py-0.5 text-[11px] font-semibold ring-1 ring-inset ${STATUS_TONES[m.status] ?? OTHER_TONE}`}>{m.status}</span>
                    {m.voidReason && <span>{`· ${m.voidReason}`}</span>}
                  </p>
                </div>
                <div className="flex items-center gap-2">
                  <p className="text-sm font-semibold tabular-nums text-slate-900 dark:text-white">{formatMoney(Number(m.amount), m.currency)}</p>
                  <Button
                    variant="secondary"
                    className="!px-3 !py-1.5 text-xs"
                    onClick={() => (actions.tripTab && m.leadId ? crm.openTripFile(m.leadId, actions.tripTab) : setForm({ movement: m }))}
                  >
                    {actions.label}
                  </Button>
                  {actions.deletable && (
                    <Button variant="danger" className="!px-3 !py-1.5 text-xs" onClick={() => remove(m)}>
                      Eliminar
                    </Button>
                  )}
                </div>
              </li>
            );
          })}
        </ul>
      )}
      {moreLabel && <ShowMoreButton label={moreLabel} onClick={() => setShown((n) => n + MOVEMENT_PAGE)} />}

      <p className="text-xs text-slate-600 dark:text-slate-400">Vincula pagos a leads (ventas) o salidas (operaciones). En producción esto alimentaría reportes de flujo y contabilidad.</p>
      {form && <MovementForm movement={form.movement} onClose={() => setForm(null)} />}
    </div>
  );
}
