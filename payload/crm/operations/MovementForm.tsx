// "Registrar Pago / Gasto": one movement recorded or edited by hand. A paid customer movement
// on a booking becomes the trip's collection (the trip action "pay").
import { useState } from "react";
import type { PagoRecord, PagoStatus, PagoType } from "../core";
import { exchangeRateOf } from "../core";
import { renderCustomFields } from "../core/customFields";
import { Button, Modal, notify, useCrm } from "../core/app";
import { ChoiceSelect, FieldLabel, inputClass } from "../sales/salesUi";
import { MOVEMENT_TYPES } from "../quotes";
import { SUGGESTION_ADDED, addConceptSuggestion } from "./movements";
import { COLLECTION_REFERENCE_MAX, bookingChoices, chooseBooking, isCollection, movementDraft, newMovementDraft, saveMovement, type MovementDraft } from "./movementForm";

const FORM_STATUSES: readonly PagoStatus[] = ["Pendiente", "Pagado"];

export function MovementForm({ movement, onClose }: { movement: PagoRecord | null; onClose: () => void }) {
  const crm = useCrm();
  const [draft, setDraft] = useState<MovementDraft>(() => (movement ? movementDraft(movement) : newMovementDraft()));
  const [reference, setReference] = useState("");
  const change = (fields: Partial<MovementDraft>) => setDraft((d) => ({ ...d, ...fields }));
  const stored = movement ?? undefined;
  const asksReference = isCollection(draft, stored);
  const concept = draft.concept.trim();
  // A stored status the form does not offer (imported "Parcial", "Anulado") stays selectable.
  const statuses = FORM_STATUSES.includes(draft.status) ? FORM_STATUSES : [...FORM_STATUSES, draft.status];

  function addSuggestion() {
    const list = addConceptSuggestion(crm.conceptSuggestions, draft.concept);
    if (!list) return;
    crm.setConceptSuggestions(list);
    notify.success(SUGGESTION_ADDED);
  }

  async function save() {
    const result = saveMovement(crm.snapshot, draft, reference, { role: crm.role, userName: crm.userName });
    if ("error" in result) {
      notify.error(result.error);
      return;
    }
    if ("collection" in result) await crm.saveSnapshot(result.collection);
    else crm.applyUpdate(result.update);
    onClose();
  }

  return (
    <Modal
      title="Registrar Pago / Gasto"
      onClose={onClose}
      footer={
        <>
          <Button variant="secondary" onClick={onClose}>
            Cancelar
          </Button>
          <Button onClick={() => void save()}>Guardar movimiento</Button>
        </>
      }
    >
      <div className="space-y-4 px-6 py-4" data-testid="movement-form">
        <div>
          <p className="text-xs font-medium text-slate-600 dark:text-slate-300">Sugerencias comunes (clic para usar, típicas en agencia de viajes):</p>
          <div className="mt-2 flex flex-wrap gap-1.5" data-testid="concept-suggestions">
            {crm.conceptSuggestions.map((text) => (
              <button
                key={text}
                type="button"
                onClick={() => change({ concept: text })}
                className="rounded-full border border-slate-200 bg-slate-50 px-2.5 py-1 text-xs text-slate-700 hover:border-indigo-300 hover:text-indigo-700 dark:border-slate-700 dark:bg-slate-800 dark:text-slate-200 dark:hover:border-indigo-400/60"
              >
                {text}
              </button>
            ))}
          </div>
          <button type="button" onClick={addSuggestion} className="mt-2 text-xs font-semibold text-indigo-700 hover:underline dark:text-indigo-300">
            {`+ Agregar ${concept ? `"${concept}"` : "este concepto"} a sugerencias`}
          </button>
        </div>

        <div className="grid gap-3 sm:grid-cols-2">
          <div className="sm:col-span-2">
            <FieldLabel htmlFor="mv-concept">Concepto</FieldLabel>
            <input id="mv-concept" className={inputClass} placeholder="Concepto (o elige de sugerencias arriba)" value={draft.concept} onChange={(e) => change({ concept: e.target.value })} />
          </div>
          <div>
            <FieldLabel htmlFor="mv-amount">Monto</FieldLabel>
            <input
              id="mv-amount"
              type="number"
              step="0.01"
              min="0"
              className={`${inputClass} tabular-nums`}
              placeholder="Monto"
              value={draft.amount === 0 ? "" : String(draft.amount)}
              onChange={(e) => {
                const n = Number(e.target.value);
                change({ amount: e.target.value === "" || !Number.isFinite(n) ? 0 : n });
              }}
            />
          </div>
          <div>
            <FieldLabel htmlFor="mv-currency">Moneda</FieldLabel>
            <ChoiceSelect id="mv-currency" value={draft.currency} onChange={(e) => change({ currency: e.target.value as MovementDraft["currency"] })} options={["USD", "PEN"]} />
          </div>
          <p className="text-xs text-slate-600 sm:col-span-2 dark:text-slate-400">{`Tipo de cambio referencial: 1 USD = ${exchangeRateOf(draft)} PEN (se guarda en cada movimiento)`}</p>
          <div>
            <FieldLabel htmlFor="mv-type">Tipo de movimiento</FieldLabel>
            <ChoiceSelect id="mv-type" value={draft.type} onChange={(e) => change({ type: e.target.value as PagoType })} options={MOVEMENT_TYPES} />
          </div>
          <div>
            <FieldLabel htmlFor="mv-status">Estado del movimiento</FieldLabel>
            <ChoiceSelect id="mv-status" value={draft.status} onChange={(e) => change({ status: e.target.value as PagoStatus })} options={statuses} />
          </div>
          <div className="sm:col-span-2">
            <FieldLabel htmlFor="mv-booking">Reserva</FieldLabel>
            <ChoiceSelect
              id="mv-booking"
              value={draft.leadId}
              empty="Sin reserva"
              onChange={(e) => setDraft((d) => chooseBooking(d, crm.roleLeads.find((l) => l.id === e.target.value)))}
              options={bookingChoices(crm.roleLeads)}
            />
          </div>
          {asksReference && (
            <div className="sm:col-span-2">
              <FieldLabel htmlFor="mv-reference">Referencia del cobro de hoy</FieldLabel>
              <input id="mv-reference" className={inputClass} maxLength={COLLECTION_REFERENCE_MAX} value={reference} onChange={(e) => setReference(e.target.value)} />
            </div>
          )}
        </div>
        {renderCustomFields(crm.snapshot.custom_fields, "finanzas", draft.custom_data, (next) => change({ custom_data: next }))}
      </div>
    </Modal>
  );
}
