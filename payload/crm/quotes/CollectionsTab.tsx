// The trip-file tab "Cobros y facturas": the trip's collections and its billing draft.
import { useState } from "react";
import { FileDown } from "lucide-react";
import type { PagoMethod } from "../core";
import { formatMoneyCents, taxIssuingService } from "../core";
import { Button, useCrm } from "../core/app";
import { ChoiceSelect } from "../sales/salesUi";
import { MoneyInput } from "./MoneyInput";
import { BILL_LIMITS, billState, startingBill, validateBill } from "./billAction";
import { Hint, MoneyFigure } from "./moneyUi";
import { openExternal } from "./openExternal";
import { PDF_NOT_SAVED } from "./PlanPdfButtons";
import { saveProformaPdf } from "./quotePdf";
import { REFERENCE_MAX } from "./payAction";
import { PAGO_METHODS, paidCents, saleCents } from "./payments";
import { Card, Field, fieldClass } from "./quoteUi";
import type { TripTabProps } from "./tripTabProps";
import type { BillingDraft, BillingType } from "./types";

export const COLLECTION_MESSAGES = {
  check: "Ingresa una referencia y un importe positivo que no exceda el saldo.",
  confirm: (amount: string) => `¿Confirmas que recibiste ${amount}?`,
  confirmReference: "¿Verificaste la emisión externa? La referencia quedará bloqueada.",
  taxService: "Abre SEE SOL en el portal de SUNAT.",
  proforma: "La proforma cubre el total del viaje. Carece de validez tributaria. Emite en tu sistema autorizado y registra aquí su referencia.",
} as const;

export function CollectionsTab(props: TripTabProps) {
  const { snapshot } = useCrm();
  const paid = paidCents(props.lead, snapshot.pagos);
  return (
    <div className="space-y-4" data-testid="collections-tab">
      {/* Drawn anew whenever the collected amount changes: the amount goes back to the balance. */}
      <CollectionsCard key={paid} {...props} paid={paid} />
      <BillingCard {...props} />
    </div>
  );
}

function CollectionsCard({ lead, send, report, paid }: TripTabProps & { paid: number }) {
  const sale = saleCents(lead);
  const balance = sale - paid;
  const [cents, setCents] = useState(Math.max(balance, 0));
  const [method, setMethod] = useState<PagoMethod>("Transferencia");
  const [reference, setReference] = useState("");

  function register() {
    if (!reference.trim() || cents <= 0 || cents > balance) {
      report(COLLECTION_MESSAGES.check, false);
      return;
    }
    if (!window.confirm(COLLECTION_MESSAGES.confirm(formatMoneyCents(cents, lead.currency)))) return;
    send({ kind: "pay", cents, reference: reference.trim(), method });
  }

  return (
    <Card title="Cobros">
      <dl className="grid grid-cols-3 gap-2" data-testid="collection-figures">
        <MoneyFigure label="Total" cents={sale} currency={lead.currency} />
        <MoneyFigure label="Cobrado" cents={paid} currency={lead.currency} />
        <MoneyFigure label="Saldo" cents={balance} currency={lead.currency} />
      </dl>
      {balance > 0 && (
        <form
          className="mt-4 grid gap-3 sm:grid-cols-[10rem_10rem_1fr_auto] sm:items-end"
          onSubmit={(e) => {
            e.preventDefault();
            register();
          }}
        >
          <Field id="collection-amount" label={`Importe ${lead.currency}`}>
            <MoneyInput id="collection-amount" cents={cents} onCents={setCents} />
          </Field>
          <Field id="collection-method" label="Medio">
            <ChoiceSelect id="collection-method" value={method} onChange={(e) => setMethod(e.target.value as PagoMethod)} options={PAGO_METHODS} />
          </Field>
          <Field id="collection-reference" label="Referencia única del cobro">
            <input
              id="collection-reference"
              className={fieldClass}
              maxLength={REFERENCE_MAX}
              placeholder="Operación o recibo interno"
              value={reference}
              onChange={(e) => setReference(e.target.value)}
            />
          </Field>
          <Button type="submit">Registrar cobro</Button>
        </form>
      )}
    </Card>
  );
}

function BillingCard({ lead, role, send, report }: TripTabProps) {
  const { snapshot } = useCrm();
  const [busy, setBusy] = useState(false);
  const stored = lead.trip?.bill;
  const locked = Boolean(stored?.reference);
  const [draft, setDraft] = useState<BillingDraft>(() => startingBill(stored, lead.name));
  const change = (fields: Partial<BillingDraft>) => setDraft((d) => ({ ...d, ...fields }));

  function save() {
    const message = validateBill(draft);
    if (message) {
      report(message, false);
      return;
    }
    if (draft.reference && !window.confirm(COLLECTION_MESSAGES.confirmReference)) return;
    send({ kind: "bill", bill: draft });
  }

  async function proforma() {
    const message = validateBill(draft);
    if (message) {
      report(message, false);
      return;
    }
    setBusy(true);
    try {
      await saveProformaPdf(lead, snapshot.tours, role, draft);
    } catch {
      report(PDF_NOT_SAVED, false);
    } finally {
      setBusy(false);
    }
  }

  return (
    <Card title="Facturación" aside={<span className="rounded-full bg-slate-100 px-2 py-0.5 text-[11px] font-semibold text-slate-700 dark:bg-slate-800 dark:text-slate-300" data-testid="bill-state">{billState(stored)}</span>}>
      <p className="text-sm leading-relaxed text-slate-700 dark:text-slate-300">{COLLECTION_MESSAGES.proforma}</p>
      <fieldset disabled={locked} className="mt-4 grid gap-3 sm:grid-cols-2">
        <Field id="bill-type" label="Documento">
          <ChoiceSelect id="bill-type" value={draft.type} onChange={(e) => change({ type: e.target.value as BillingType, ruc: "" })} options={["Factura", "Boleta"]} />
        </Field>
        {draft.type === "Factura" && (
          <Field id="bill-ruc" label="RUC del cliente">
            <input id="bill-ruc" className={fieldClass} inputMode="numeric" maxLength={BILL_LIMITS.ruc} value={draft.ruc} onChange={(e) => change({ ruc: e.target.value })} />
          </Field>
        )}
        <Field id="bill-customer" label="Razón social o nombre">
          <input id="bill-customer" className={fieldClass} maxLength={BILL_LIMITS.customer} value={draft.customer} onChange={(e) => change({ customer: e.target.value })} />
        </Field>
        <Field id="bill-address" label="Dirección">
          <input id="bill-address" className={fieldClass} maxLength={BILL_LIMITS.address} value={draft.address} onChange={(e) => change({ address: e.target.value })} />
        </Field>
        <Field id="bill-reference" label="Serie y número, solo si ya se emitió">
          <input
            id="bill-reference"
            className={fieldClass}
            maxLength={BILL_LIMITS.reference}
            placeholder="Ej. F001-123"
            value={draft.reference}
            onChange={(e) => change({ reference: e.target.value.toUpperCase().trim() })}
          />
        </Field>
      </fieldset>
      <div className="mt-4 flex flex-wrap gap-2">
        {!locked && <Button onClick={save}>{draft.reference ? "Registrar referencia" : "Guardar borrador"}</Button>}
        <Button variant="secondary" data-warm="pdf" disabled={busy} aria-busy={busy || undefined} onClick={() => void proforma()}>
          <FileDown className="h-4 w-4" aria-hidden="true" />
          Proforma PDF
        </Button>
        <Button
          variant="secondary"
          onClick={() => {
            if (openExternal(taxIssuingService) !== null) report(COLLECTION_MESSAGES.taxService, false);
          }}
        >
          SUNAT · SEE SOL
        </Button>
      </div>
      {locked && <Hint>{`Referencia registrada: ${stored!.reference}`}</Hint>}
    </Card>
  );
}
