// "Saldo por reserva": what each booking of the role's list still owes, with the way to its
// trip file's collections.
import type { LeadRecord, PagoRecord } from "../core";
import { formatMoneyCents } from "../core";
import { Button } from "../core/app";
import { bookingBalances } from "./movements";

export function BalanceCard({ leads, movements, onCollect }: { leads: readonly LeadRecord[]; movements: readonly PagoRecord[]; onCollect: (leadId: string) => void }) {
  const balances = bookingBalances(leads, movements);
  if (!balances.shown) return null;
  return (
    <section className="rounded-2xl border border-slate-200 bg-white p-4 shadow-sm sm:p-5 dark:border-slate-800 dark:bg-slate-900" data-testid="balance-card">
      <div className="flex flex-wrap items-start justify-between gap-3">
        <div>
          <p className="text-[11px] font-semibold uppercase tracking-[0.14em] text-indigo-700 dark:text-indigo-300">Por cobrar</p>
          <h2 className="text-lg font-semibold text-slate-900 dark:text-white">Saldo por reserva</h2>
        </div>
        <div className="text-right" data-testid="total-debt">
          <p className="text-xs font-medium text-slate-600 dark:text-slate-400">Deuda total</p>
          <p className="text-sm font-semibold tabular-nums text-slate-900 dark:text-white">{formatMoneyCents(balances.debtPen, "PEN")}</p>
          <p className="text-sm font-semibold tabular-nums text-slate-900 dark:text-white">{formatMoneyCents(balances.debtUsd, "USD")}</p>
        </div>
      </div>
      {balances.owing.length === 0 ? (
        <p className="mt-3 text-sm text-slate-700 dark:text-slate-300">Todas las reservas están al día 👍</p>
      ) : (
        <ul className="mt-3 max-h-80 divide-y divide-slate-100 overflow-y-auto pr-1 dark:divide-slate-800">
          {balances.owing.map(({ lead, value, paid, balance }) => (
            <li key={lead.id} data-balance-row={lead.id} className="flex flex-wrap items-center justify-between gap-2 py-2.5">
              <div className="min-w-0">
                <p className="truncate font-medium text-slate-900 dark:text-white">{lead.name}</p>
                <p className="text-xs tabular-nums text-slate-600 dark:text-slate-400">{`Valor ${formatMoneyCents(value, lead.currency)} · Pagado ${formatMoneyCents(paid, lead.currency)}`}</p>
              </div>
              <div className="flex items-center gap-3">
                <p className="text-sm font-semibold tabular-nums text-amber-800 dark:text-amber-300">{`${formatMoneyCents(balance, lead.currency)} saldo`}</p>
                <Button variant="secondary" className="!px-3 !py-1.5 text-xs" onClick={() => onCollect(lead.id)}>
                  Registrar cobro
                </Button>
              </div>
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}
