// The trip-file tab "Rentabilidad": the estimated margin, the trip's costs with their payment
// and voiding, and the sales commission on a collected payment.
import { useMemo, useState } from "react";
import type { PagoMethod } from "../core";
import { formatDate, formatMoneyCents, parseMoneyCents } from "../core";
import { Button, useCrm } from "../core/app";
import { ChoiceSelect } from "../sales/salesUi";
import { RATE_MAX, SELLER_MAX, commissionCents, type TripIncome } from "./commissionAction";
import { COST_LIMITS, validateExpense, type TripCostInput } from "./costActions";
import { Hint, MoneyFigure } from "./moneyUi";
import { REFERENCE_MAX } from "./payAction";
import { COST_TYPES, PAGO_METHODS } from "./payments";
import { leadFinance, orderedCostLines, type TripCost } from "./profitability";
import { Card, Field, fieldClass } from "./quoteUi";
import { tripFileExtras } from "./tripFileExtras";
import type { TripTabProps } from "./tripTabProps";

export const PROFITABILITY_TEXTS = {
  explanation:
    "El margen descuenta de la venta todos los gastos registrados del viaje. La caja neta solo considera el dinero cobrado y pagado. Revisa que hayas incluido comisiones y otros costos antes de cerrar.",
  review: "Hay gastos parciales o sin conversión. Completa esos datos antes de usar los resultados.",
  loss: (amount: string) => `Los gastos superan la venta en ${amount}. Revisa los importes con Gerencia.`,
  confirmSettle: (amount: string, concept: string) => `¿Ya pagaste ${amount} por ${concept}? Este registro no transfiere dinero.`,
  voidReason: "Indica el motivo de la anulación.",
  confirmVoid: "Se anulará el registro interno. No se realizarán devoluciones. ¿Continuar?",
  commissionHint:
    "Se calcula sobre este abono. Se registra una sola vez como gasto pendiente y reduce el margen estimado. El pago se confirma en Gastos del viaje.",
  allCommissioned: "Todos los abonos ya tienen una comisión registrada.",
  noIncome: "Registra un cobro para calcular la comisión.",
} as const;

export function ProfitabilityTab(props: TripTabProps) {
  const crm = useCrm();
  const { lead, role, today } = props;
  const finance = useMemo(() => leadFinance(lead, crm.snapshot.pagos), [lead, crm.snapshot.pagos]);
  const extras = useMemo(() => tripFileExtras(crm.snapshot, lead, role, today, crm.team), [crm.snapshot, lead, role, today, crm.team]);
  const cc = lead.currency;
  const { margin, percent } = finance;

  return (
    <div className="space-y-4" data-testid="profitability-tab">
      <Card
        title="Margen estimado del viaje"
        aside={<span className="rounded-full bg-indigo-50 px-2 py-0.5 text-[11px] font-semibold text-indigo-800 dark:bg-indigo-500/15 dark:text-indigo-200">Solo Gerencia y Contabilidad</span>}
      >
        <p
          data-testid="trip-margin"
          className={`text-2xl font-semibold tabular-nums ${margin !== null && margin < 0 ? "text-red-700 dark:text-red-400" : "text-slate-900 dark:text-white"}`}
        >
          {margin !== null ? formatMoneyCents(margin, cc) + (percent !== null ? ` · ${percent} %` : "") : finance.review ? "Revisar importes" : "Faltan gastos"}
        </p>
        <dl className="mt-3 grid grid-cols-2 gap-2 sm:grid-cols-3" data-testid="trip-finance">
          <MoneyFigure label="Venta total" cents={finance.sale} currency={cc} />
          <MoneyFigure label="Cobrado al cliente" cents={finance.paid} currency={cc} />
          <MoneyFigure label="Saldo del cliente" cents={finance.due} currency={cc} />
          <MoneyFigure label="Gastos pagados" cents={finance.spent} currency={cc} />
          <MoneyFigure label="Gastos pendientes" cents={finance.pending} currency={cc} />
          <MoneyFigure label="Caja neta" cents={finance.net} currency={cc} />
        </dl>
        <Hint>{PROFITABILITY_TEXTS.explanation}</Hint>
        {finance.review && <Warning>{PROFITABILITY_TEXTS.review}</Warning>}
        {margin !== null && margin < 0 && <Warning>{PROFITABILITY_TEXTS.loss(formatMoneyCents(-margin, cc))}</Warning>}
      </Card>
      <CostsCard {...props} costs={finance.costs} />
      <CommissionCard {...props} costs={finance.costs} seller={extras.seller} defaultPct={extras.defaultPct} income={extras.income} />
    </div>
  );
}

function Warning({ children }: { children: string }) {
  return (
    <p role="alert" className="mt-3 rounded-lg border border-amber-300 bg-amber-50 px-3 py-2 text-sm text-amber-900 dark:border-amber-500/40 dark:bg-amber-500/10 dark:text-amber-200">
      {children}
    </p>
  );
}

const emptyCost = (today: string): TripCostInput => ({ concept: "", type: "Pago a Proveedor", reference: "", cents: -1, dueDate: today, method: "Transferencia" });

function CostsCard({ lead, role, today, send, report, costs }: TripTabProps & { costs: TripCost[] }) {
  const [open, setOpen] = useState(costs.length === 0);
  const [cost, setCost] = useState(() => emptyCost(today));
  const [amount, setAmount] = useState("");
  const change = (fields: Partial<TripCostInput>) => setCost((c) => ({ ...c, ...fields }));
  const lines = orderedCostLines(costs);

  function save() {
    const input = { ...cost, cents: parseMoneyCents(amount) };
    const message = validateExpense(input);
    if (message) {
      report(message, false);
      return;
    }
    if (send({ kind: "expense", cost: { ...input, concept: input.concept.trim(), reference: input.reference.trim() } }) === null) {
      setOpen(false);
      setCost(emptyCost(today));
      setAmount("");
    }
  }

  return (
    <Card title="Gastos del viaje" aside={!open ? <Button variant="secondary" onClick={() => setOpen(true)}>Nuevo gasto</Button> : undefined}>
      {open && (
        <form
          className="mb-4 grid gap-3 rounded-lg border border-slate-200 p-3 sm:grid-cols-2 dark:border-slate-700"
          data-testid="cost-form"
          onSubmit={(e) => {
            e.preventDefault();
            save();
          }}
        >
          <Field id="cost-concept" label="Proveedor y concepto" className="sm:col-span-2">
            <input id="cost-concept" required className={fieldClass} maxLength={COST_LIMITS.concept} placeholder="Ej. Hotel Valle · dos noches" value={cost.concept} onChange={(e) => change({ concept: e.target.value })} />
          </Field>
          <Field id="cost-type" label="Tipo de gasto">
            <ChoiceSelect id="cost-type" value={cost.type} onChange={(e) => change({ type: e.target.value })} options={COST_TYPES} />
          </Field>
          <Field id="cost-amount" label={`Importe ${lead.currency}`}>
            <input id="cost-amount" required inputMode="decimal" className={`${fieldClass} tabular-nums`} placeholder="0.00" value={amount} onChange={(e) => setAmount(e.target.value)} />
          </Field>
          <Field id="cost-due" label="Vencimiento">
            <input id="cost-due" type="date" className={fieldClass} value={cost.dueDate} onChange={(e) => change({ dueDate: e.target.value })} />
          </Field>
          <Field id="cost-method" label="Medio previsto">
            <ChoiceSelect id="cost-method" value={cost.method} onChange={(e) => change({ method: e.target.value })} options={PAGO_METHODS} />
          </Field>
          <Field id="cost-reference" label="Referencia única" className="sm:col-span-2">
            <input id="cost-reference" required className={fieldClass} maxLength={REFERENCE_MAX} placeholder="Orden o recibo" value={cost.reference} onChange={(e) => change({ reference: e.target.value })} />
          </Field>
          <div className="flex flex-wrap gap-2 sm:col-span-2">
            <Button type="submit">Guardar por pagar</Button>
            <Button variant="secondary" onClick={() => setOpen(false)}>
              Cancelar
            </Button>
          </div>
        </form>
      )}
      {lines.length > 0 && (
        <ul className="divide-y divide-slate-200 dark:divide-slate-800" data-testid="cost-lines">
          {lines.map((line) => (
            <CostLine key={line.id} line={line} currency={lead.currency} today={today} admin={role === "admin"} send={send} report={report} />
          ))}
        </ul>
      )}
    </Card>
  );
}

function CostLine({ line, currency, today, admin, send, report }: { line: TripCost; currency: string; today: string; admin: boolean } & Pick<TripTabProps, "send" | "report">) {
  const [step, setStep] = useState<"" | "settle" | "void">("");
  const [method, setMethod] = useState<PagoMethod>((PAGO_METHODS as readonly string[]).includes(line.method) ? (line.method as PagoMethod) : "Transferencia");
  const [reason, setReason] = useState("");
  const amount = formatMoneyCents(line.cents, currency);
  const overdue = !line.paidOn && line.dueDate < today;

  return (
    <li className="py-3" data-cost-line={line.id}>
      <div className="flex flex-wrap items-start justify-between gap-2">
        <div className="min-w-0">
          <p className="font-medium text-slate-900 dark:text-white">{line.concept}</p>
          <p className="text-xs text-slate-600 dark:text-slate-400">{`${line.type} · ${line.reference || "Sin referencia"}`}</p>
          <p className={`text-xs ${overdue ? "font-semibold text-red-700 dark:text-red-400" : "text-slate-600 dark:text-slate-400"}`}>
            {line.paidOn ? `Pagado el ${formatDate(line.paidOn)} · ${line.method}` : `${overdue ? "Venció" : "Vence"} el ${formatDate(line.dueDate)}`}
          </p>
        </div>
        <p className="font-semibold tabular-nums text-slate-900 dark:text-white">{amount}</p>
      </div>
      {!line.paidOn && step === "" && (
        <div className="mt-2 flex flex-wrap gap-2">
          <Button variant="secondary" className="!px-3 !py-1.5 text-xs" onClick={() => setStep("settle")}>
            {line.commission ? "Registrar pago al vendedor" : "Registrar pago al proveedor"}
          </Button>
          {admin && (
            <Button variant="danger" className="!px-3 !py-1.5 text-xs" onClick={() => setStep("void")}>
              Anular registro
            </Button>
          )}
        </div>
      )}
      {line.paidOn && admin && step === "" && (
        <div className="mt-2">
          <Button variant="danger" className="!px-3 !py-1.5 text-xs" onClick={() => setStep("void")}>
            Anular registro
          </Button>
        </div>
      )}
      {step === "settle" && (
        <div className="mt-2 flex flex-wrap items-end gap-2">
          <Field id={`settle-${line.id}`} label="Medio de pago del gasto">
            <ChoiceSelect id={`settle-${line.id}`} value={method} onChange={(e) => setMethod(e.target.value as PagoMethod)} options={PAGO_METHODS} />
          </Field>
          <Button
            onClick={() => {
              if (window.confirm(PROFITABILITY_TEXTS.confirmSettle(amount, line.concept)) && send({ kind: "settle", id: line.id, method }) === null) setStep("");
            }}
          >
            Confirmar pago realizado
          </Button>
          <Button variant="secondary" onClick={() => setStep("")}>
            Cancelar
          </Button>
        </div>
      )}
      {step === "void" && (
        <div className="mt-2 flex flex-wrap items-end gap-2">
          <Field id={`void-${line.id}`} label="Motivo de la anulación" className="min-w-[14rem] flex-1">
            <input id={`void-${line.id}`} className={fieldClass} maxLength={COST_LIMITS.reason} value={reason} onChange={(e) => setReason(e.target.value)} />
          </Field>
          <Button
            variant="danger"
            onClick={() => {
              if (!reason.trim()) {
                report(PROFITABILITY_TEXTS.voidReason, false);
                return;
              }
              if (window.confirm(PROFITABILITY_TEXTS.confirmVoid)) send({ kind: "voidCost", id: line.id, reason: reason.trim() });
            }}
          >
            Confirmar anulación
          </Button>
          <Button variant="secondary" onClick={() => setStep("")}>
            Cancelar
          </Button>
        </div>
      )}
    </li>
  );
}

/** The percentage as the form presets it: 5 → "5", 2.5 → "2.5". */
function pctText(pct: number): string {
  return Number.isFinite(pct) ? String(pct) : "5";
}

function CommissionCard({
  lead,
  today,
  send,
  costs,
  seller: presetSeller,
  defaultPct,
  income,
}: TripTabProps & { costs: TripCost[]; seller: string; defaultPct: number; income: TripIncome[] }) {
  const taken = new Set(costs.flatMap((c) => (c.commission ? [c.commission.paymentId] : [])));
  const eligible = income.filter((p) => !taken.has(p.id));
  const [paymentId, setPaymentId] = useState("");
  const [seller, setSeller] = useState(presetSeller);
  const [pct, setPct] = useState(() => pctText(defaultPct));
  const [dueDate, setDueDate] = useState(today);
  const payment = eligible.find((p) => p.id === paymentId) ?? eligible[0];
  const rate = parseMoneyCents(pct);
  const amount = payment && rate >= 1 && rate <= RATE_MAX ? commissionCents(payment.cents, rate) : 0;

  return (
    <Card title="Comisión de venta">
      {eligible.length === 0 ? (
        <p className="text-sm text-slate-600 dark:text-slate-400">{income.length > 0 ? PROFITABILITY_TEXTS.allCommissioned : PROFITABILITY_TEXTS.noIncome}</p>
      ) : (
        <form
          className="grid gap-3 sm:grid-cols-2"
          data-testid="commission-form"
          onSubmit={(e) => {
            e.preventDefault();
            if (amount > 0) send({ kind: "commission", paymentId: payment!.id, rate, seller: seller.trim(), dueDate });
          }}
        >
          <p className="text-2xl font-semibold tabular-nums text-slate-900 sm:col-span-2 dark:text-white" data-testid="commission-amount">
            {formatMoneyCents(amount, lead.currency)}
          </p>
          <Field id="commission-payment" label="Abono recibido">
            <ChoiceSelect
              id="commission-payment"
              value={payment!.id}
              onChange={(e) => setPaymentId(e.target.value)}
              options={eligible.map((p) => ({ value: p.id, label: `${p.receipt} · ${formatMoneyCents(p.cents, lead.currency)}` }))}
            />
          </Field>
          <Field id="commission-seller" label="Vendedor">
            <input id="commission-seller" required className={fieldClass} maxLength={SELLER_MAX} value={seller} onChange={(e) => setSeller(e.target.value)} />
          </Field>
          <Field id="commission-pct" label="Comisión (%)">
            <input id="commission-pct" inputMode="decimal" className={`${fieldClass} tabular-nums`} value={pct} onChange={(e) => setPct(e.target.value)} />
          </Field>
          <Field id="commission-due" label="Vencimiento">
            <input id="commission-due" type="date" required className={fieldClass} value={dueDate} onChange={(e) => setDueDate(e.target.value)} />
          </Field>
          <div className="sm:col-span-2">
            <Button type="submit" disabled={amount === 0}>
              Registrar comisión
            </Button>
            <Hint>{PROFITABILITY_TEXTS.commissionHint}</Hint>
          </div>
        </form>
      )}
    </Card>
  );
}
