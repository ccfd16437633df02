// "Nueva salida" / "Editar Salida": the older operational form of a departure, with the agency's
// custom fields of module "salidas". Refusals are blocking browser alerts.
import { useMemo, useState } from "react";
import { Wand2 } from "lucide-react";
import type { SalidaRecord, SalidaStatus, SalidaType } from "../core";
import { renderCustomFields } from "../core/customFields";
import { Button, Modal, useCrm } from "../core/app";
import { ChoiceSelect, FieldLabel, SmallButton, inputClass } from "../sales/salesUi";
import { DEPARTURE_STATUSES, DEPARTURE_TYPES, programChoices } from "./departures";
import { suggestDepartureCode } from "./departureCode";
import { draftFromDeparture, newDepartureDraft, saveDeparture, type DepartureDraft } from "./departureChanges";

export interface DepartureFormProps {
  /** The departure to edit; null for a new one. */
  salida: SalidaRecord | null;
  onClose: () => void;
}

type TextKey = "guide" | "transportHotel" | "ticket_number" | "train_provider" | "transport_provider";

const TEXT_FIELDS: readonly { key: TextKey; label: string }[] = [
  { key: "guide", label: "Guía" },
  { key: "transportHotel", label: "Transporte / Hotel pickup" },
  { key: "ticket_number", label: "Nº Ticket Ingreso (ej. Santuario)" },
  { key: "train_provider", label: "Proveedor Tren / Bus" },
  { key: "transport_provider", label: "Proveedor Transporte adicional" },
];

/** Saved through the standard update path, so changes made meanwhile (checklist ticks) are kept. */
export function DepartureForm({ salida, onClose }: DepartureFormProps) {
  const { snapshot, applyUpdate } = useCrm();
  const [draft, setDraft] = useState<DepartureDraft>(() => (salida ? draftFromDeparture(salida) : newDepartureDraft()));
  const set = (fields: Partial<DepartureDraft>) => setDraft((d) => ({ ...d, ...fields }));
  const programs = useMemo(
    () => programChoices(snapshot.tours),
    [snapshot.tours],
  );
  const editingId = salida?.id ?? "";

  const generate = () => {
    const result = suggestDepartureCode(snapshot.tours, snapshot.salidas, draft.tourId, draft.departureDate, editingId);
    if ("error" in result) window.alert(result.error);
    else set({ code: result.code });
  };

  const save = () => {
    const checked = saveDeparture(snapshot, draft, editingId);
    if ("error" in checked) {
      window.alert(checked.error);
      return;
    }
    applyUpdate((latest) => {
      const result = saveDeparture(latest, draft, editingId);
      return "error" in result ? latest : result.snapshot;
    });
    onClose();
  };

  const title = salida ? "Editar Salida" : "Nueva salida";
  return (
    <Modal
      title={title}
      onClose={onClose}
      footer={
        <>
          <Button variant="secondary" onClick={onClose}>
            Cancelar
          </Button>
          <Button onClick={save}>Guardar Salida</Button>
        </>
      }
    >
      <div className="space-y-4" data-testid="departure-form">
        <div>
          <FieldLabel htmlFor="departure-code">Código de la salida (se puede generar automáticamente)</FieldLabel>
          <div className="flex gap-2">
            <input id="departure-code" className={inputClass} placeholder="CUS-2025-04-12-G1" value={draft.code} onChange={(e) => set({ code: e.target.value })} />
            <SmallButton onClick={generate} tone="violet" className="shrink-0" icon={<Wand2 className="h-3.5 w-3.5" aria-hidden="true" />}>
              Generar
            </SmallButton>
          </div>
        </div>
        <div>
          <FieldLabel htmlFor="departure-program">Tour</FieldLabel>
          <ChoiceSelect id="departure-program" value={draft.tourId} onChange={(e) => set({ tourId: e.target.value })} empty="Elegir tour *" options={programs} />
        </div>
        <fieldset className="rounded-xl border border-slate-200 p-3 dark:border-slate-700">
          <legend className="px-1 text-xs font-medium text-slate-600 dark:text-slate-300">Fechas (especifica salida y regreso para la operación)</legend>
          <div className="grid gap-3 sm:grid-cols-2">
            <div>
              <FieldLabel htmlFor="departure-date">Fecha salida</FieldLabel>
              <input id="departure-date" type="date" className={inputClass} value={draft.departureDate} onChange={(e) => set({ departureDate: e.target.value })} />
            </div>
            <div>
              <FieldLabel htmlFor="departure-return">Fecha regreso</FieldLabel>
              <input id="departure-return" type="date" className={inputClass} value={draft.returnDate} onChange={(e) => set({ returnDate: e.target.value })} />
            </div>
          </div>
        </fieldset>
        <div className="grid gap-3 sm:grid-cols-2">
          <div>
            <FieldLabel htmlFor="departure-type">Tipo</FieldLabel>
            <ChoiceSelect id="departure-type" value={draft.type} onChange={(e) => set({ type: e.target.value as SalidaType })} options={DEPARTURE_TYPES} />
          </div>
          <div>
            <FieldLabel htmlFor="departure-status">Estado</FieldLabel>
            <ChoiceSelect id="departure-status" value={draft.status} onChange={(e) => set({ status: e.target.value as SalidaStatus })} options={DEPARTURE_STATUSES} />
          </div>
        </div>
        <div className="grid gap-3 sm:grid-cols-2">
          {TEXT_FIELDS.map((f) => (
            <div key={f.key}>
              <FieldLabel htmlFor={`departure-${f.key}`}>{f.label}</FieldLabel>
              <input id={`departure-${f.key}`} className={inputClass} value={draft[f.key]} onChange={(e) => set({ [f.key]: e.target.value } as Partial<DepartureDraft>)} />
            </div>
          ))}
        </div>
        {renderCustomFields(snapshot.custom_fields, "salidas", draft.custom_data, (custom_data) => set({ custom_data }))}
      </div>
    </Modal>
  );
}
