// Section "gerencia": the month's sales against its goal, what was collected, the margin where
// the costs are known, the month's conversion and ratings, and the result of every trip.
import { useMemo, useState, type FormEvent } from "react";
import { Target } from "lucide-react";
import type { Currency } from "../core";
import { formatDate, formatMoneyCents, goalKey, parseMoneyCents, todayLima } from "../core";
import type { BoardCommand } from "../core/app";
import { useCrm } from "../core/app";
import { buildInboxBoard } from "./inboxBoard";
import type { SaleRow } from "./inboxBoard";
import { goalProgress, monthSummary, summaryStart } from "./metrics";
import { FieldLabel, inputClass, selectClass } from "./salesUi";

export const GOAL_REFUSED = "Indica una meta positiva.";

const card = "rounded-2xl border border-slate-200 bg-white p-4 shadow-sm sm:p-5 dark:border-slate-800 dark:bg-slate-900";

export interface ManagementSummaryProps {
  /** The administrator's sale rows and stored goals. */
  sales: readonly SaleRow[];
  targets: Readonly<Record<string, number>>;
  openTripFile: (leadId: string, tab?: string) => void;
  sendBoardCommand: (command: BoardCommand) => void;
  /** The page address's query (month and currency to open on). */
  search?: string;
}

function GoalForm({ goal, goalKeyText, currency, send }: { goal: number; goalKeyText: string; currency: Currency; send: (command: BoardCommand) => void }) {
  const [text, setText] = useState(goal > 0 ? (goal / 100).toFixed(2) : "");
  const [fault, setFault] = useState("");
  function submit(e: FormEvent) {
    e.preventDefault();
    const cents = parseMoneyCents(text);
    if (cents < 1) {
      setFault(GOAL_REFUSED);
      return;
    }
    setFault("");
    send({ kind: "goal", key: goalKeyText, cents, previous: goal });
  }
  return (
    <form onSubmit={submit} className="flex flex-wrap items-end gap-2" noValidate>
      <div className="w-44">
        <FieldLabel htmlFor="goal-amount">Meta mensual</FieldLabel>
        <input
          id="goal-amount"
          inputMode="decimal"
          className={inputClass}
          placeholder={"Meta " + currency}
          value={text}
          aria-invalid={fault ? true : undefined}
          aria-describedby={fault ? "goal-fault" : undefined}
          onChange={(e) => setText(e.target.value)}
        />
      </div>
      <button type="submit" className="inline-flex items-center gap-1.5 rounded-lg bg-indigo-600 px-3 py-2 text-sm font-semibold text-white hover:bg-indigo-700 dark:bg-indigo-600 dark:hover:bg-indigo-500">
        <Target className="h-4 w-4" />
        Guardar meta
      </button>
      {fault && (
        <p id="goal-fault" role="alert" className="w-full text-sm font-medium text-rose-700 dark:text-rose-300">
          {fault}
        </p>
      )}
    </form>
  );
}

function Figure({ label, value }: { label: string; value: string }) {
  return (
    <div className="rounded-xl border border-slate-200 p-3 dark:border-slate-800">
      <p className="text-xs font-medium text-slate-500 dark:text-slate-400">{label}</p>
      <p className="mt-1 text-lg font-semibold tabular-nums text-slate-900 dark:text-white">{value}</p>
    </div>
  );
}

export function ManagementSummary({ sales, targets, openTripFile, sendBoardCommand, search = "" }: ManagementSummaryProps) {
  const [start] = useState(() => summaryStart(search, todayLima()));
  const [month, setMonth] = useState(start.month);
  const [currency, setCurrency] = useState<Currency>(start.currency);
  const key = goalKey(month, currency);
  const stored = targets[key];
  const goal = typeof stored === "number" && Number.isFinite(stored) ? stored : 0;
  const s = monthSummary(sales, month, currency);
  const progress = goalProgress(s.total, goal, currency);
  const money = (cents: number) => formatMoneyCents(cents, currency);
  const conversion = s.cohort.length === 0 ? "Sin consultas" : `${Math.round((s.converted.length * 100) / s.cohort.length)} %`;
  const rating = s.responses === 0 ? "Sin respuestas" : `${s.avg} / 5 · ${s.responses} ${s.responses === 1 ? "respuesta" : "respuestas"}`;

  return (
    <div className="mx-auto max-w-7xl space-y-5 px-4 py-6 sm:px-8 sm:py-8" data-testid="management-summary">
      <div className="flex flex-wrap items-end justify-between gap-3">
        <h1 className="text-2xl font-semibold tracking-tight text-slate-900 dark:text-white">Resumen de gerencia</h1>
        <div className="flex flex-wrap items-end gap-2">
          <div>
            <FieldLabel htmlFor="summary-month">Mes</FieldLabel>
            <input
              id="summary-month"
              type="month"
              min="2000-01"
              max="2099-12"
              className={`${inputClass} w-44`}
              value={month}
              onChange={(e) => {
                // Clearing the field keeps the month shown.
                if (/^\d{4}-\d{2}$/.test(e.target.value)) setMonth(e.target.value);
              }}
            />
          </div>
          <div>
            <FieldLabel htmlFor="summary-currency">Moneda del reporte</FieldLabel>
            <select id="summary-currency" className={`${selectClass} w-36`} value={currency} onChange={(e) => setCurrency(e.target.value === "USD" ? "USD" : "PEN")}>
              <option value="PEN">Soles</option>
              <option value="USD">Dólares</option>
            </select>
          </div>
        </div>
      </div>

      <section className={card} aria-labelledby="month-sales" data-testid="month-sales">
        <div className="flex flex-wrap items-start justify-between gap-3">
          <div>
            <h2 id="month-sales" className="text-sm font-semibold text-slate-600 dark:text-slate-300">
              Venta de viajes que inician este mes
            </h2>
            <p className="mt-1 text-3xl font-semibold tabular-nums text-slate-900 dark:text-white" data-testid="month-total">
              {money(s.total)}
            </p>
          </div>
          <span className="rounded-full bg-indigo-50 px-3 py-1 text-xs font-semibold text-indigo-800 dark:bg-indigo-500/15 dark:text-indigo-200" data-testid="goal-badge">
            {progress.badge}
          </span>
        </div>
        {progress.bar && (
          <>
            <div
              role="progressbar"
              aria-label="Avance de ventas"
              aria-valuemin={0}
              aria-valuemax={progress.bar.goal}
              aria-valuenow={progress.bar.filled}
              className="mt-4 h-2.5 overflow-hidden rounded-full bg-slate-100 dark:bg-slate-800"
            >
              <div className="h-full rounded-full bg-emerald-500" style={{ width: `${(progress.bar.filled * 100) / progress.bar.goal}%` }} />
            </div>
            <p className="mt-2 text-sm text-slate-600 dark:text-slate-300" data-testid="goal-line">
              {progress.line}
            </p>
          </>
        )}
        <div className="mt-4 border-t border-slate-100 pt-4 dark:border-slate-800">
          <GoalForm key={`${key}:${goal}`} goal={goal} goalKeyText={key} currency={currency} send={sendBoardCommand} />
        </div>
      </section>

      <div className="grid grid-cols-2 gap-3 md:grid-cols-4" data-testid="month-figures">
        <Figure label="Reservas" value={String(s.trips.length)} />
        <Figure label="Cobrado" value={money(s.paid)} />
        <Figure label="Por cobrar" value={money(s.total - s.paid)} />
        <Figure label="Margen estimado" value={s.margin === undefined ? "Sin calcular" : money(s.margin)} />
      </div>

      <div className="grid gap-4 md:grid-cols-2">
        <section className={card} aria-labelledby="month-conversion">
          <h2 id="month-conversion" className="text-sm font-semibold text-slate-600 dark:text-slate-300">
            Conversión comercial
          </h2>
          <p className="mt-1 text-2xl font-semibold text-slate-900 dark:text-white">{conversion}</p>
          <p className="mt-1 text-xs text-slate-500 dark:text-slate-400">
            {`Consultas del mes en ${currency} · ${s.cohort.length}. Convertidas en reserva · ${s.converted.length}. Los demás importes usan la fecha de salida.`}
          </p>
        </section>
        <section className={card} aria-labelledby="month-rating">
          <h2 id="month-rating" className="text-sm font-semibold text-slate-600 dark:text-slate-300">
            Valoración del viaje
          </h2>
          <p className="mt-1 text-2xl font-semibold text-slate-900 dark:text-white">{rating}</p>
        </section>
      </div>

      <section className={card} aria-labelledby="month-results" data-testid="month-results">
        <h2 id="month-results" className="text-sm font-semibold text-slate-900 dark:text-white">
          Resultado por reserva
        </h2>
        <p className="mt-1 text-xs text-slate-500 dark:text-slate-400">
          {`Reservas con gastos registrados · ${s.known.length} de ${s.trips.length}. El margen incluye únicamente estas reservas y descuenta también los gastos pendientes.`}
        </p>
        <ul className="mt-3 divide-y divide-slate-100 dark:divide-slate-800">
          {s.trips.map((t) => (
            <li key={t.id}>
              <button
                type="button"
                onClick={() => openTripFile(t.id, "Rentabilidad")}
                className="flex w-full flex-wrap items-center justify-between gap-2 rounded-lg px-2 py-2.5 text-left hover:bg-slate-50 dark:hover:bg-slate-800/60"
              >
                <span className="min-w-0">
                  <span className="block truncate text-sm font-semibold text-slate-900 dark:text-slate-100">{t.name}</span>
                  <span className="block truncate text-xs text-slate-500 dark:text-slate-400">{`${formatDate(t.start)} · ${t.route}`}</span>
                </span>
                <span className="text-right">
                  <span className="block text-sm font-semibold tabular-nums text-slate-900 dark:text-white">{money(t.value)}</span>
                  <span className={`block text-xs ${typeof t.margin === "number" ? (t.margin < 0 ? "text-rose-700 dark:text-rose-300" : "text-emerald-700 dark:text-emerald-300") : "text-amber-700 dark:text-amber-300"}`}>
                    {typeof t.margin === "number" ? "Margen " + money(t.margin) : "Faltan gastos"}
                  </span>
                </span>
              </button>
            </li>
          ))}
        </ul>
      </section>
    </div>
  );
}

/** The section screen: the administrator's management board built from the current snapshot. */
export function ManagementSection() {
  const crm = useCrm();
  const { snapshot, roleLeads, role, team, isDemo } = crm;
  const board = useMemo(() => buildInboxBoard(snapshot, roleLeads, role, team, isDemo), [snapshot, roleLeads, role, team, isDemo]);
  return <ManagementSummary sales={board.sales} targets={board.targets} openTripFile={crm.openTripFile} sendBoardCommand={crm.sendBoardCommand} search={window.location.search} />;
}
