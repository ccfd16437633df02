// The passenger dialog: a new passenger (optionally on the departure whose card opened it) or
// an existing one. Its two checks use the browser's alert, as the other operational forms do.
import { useMemo, useState, type ReactNode } from "react";
import type { PassengerRecord } from "../core";
import { newId } from "../core";
import { renderCustomFields } from "../core/customFields";
import { Button, Modal, useCrm } from "../core/app";
import { FieldLabel, inputClass, selectClass } from "../sales/salesUi";
import { PASSENGER_LANGUAGES, departureChoices, passengerDraft, savePassenger, type PassengerDraft } from "./passengers";

export interface PassengerFormProps {
  /** The passenger to edit, or null for a new one. */
  passenger: PassengerRecord | null;
  /** For a new passenger: the departure it starts on ("" or absent for none). */
  salidaId?: string;
  onClose: () => void;
}

function Field({ id, label, children, wide = false }: { id: string; label: string; children: ReactNode; wide?: boolean }) {
  return (
    <div className={wide ? "sm:col-span-2" : undefined}>
      <FieldLabel htmlFor={id}>{label}</FieldLabel>
      {children}
    </div>
  );
}

export function PassengerForm({ passenger, salidaId = "", onClose }: PassengerFormProps) {
  const { snapshot, applyUpdate } = useCrm();
  const [draft, setDraft] = useState<PassengerDraft>(() => passengerDraft(passenger, salidaId));
  // A new passenger's id is chosen once, so a second press of the button cannot add a copy.
  const [id] = useState(() => passenger?.id ?? newId());
  const departures = useMemo(() => departureChoices(snapshot.salidas, snapshot.tours), [snapshot.salidas, snapshot.tours]);
  const set = <K extends keyof PassengerDraft>(key: K) => (value: PassengerDraft[K]) => setDraft((d) => ({ ...d, [key]: value }));
  const text = (key: keyof PassengerDraft, placeholder?: string, type = "text") => ({
    id: "pax-" + key,
    type,
    className: inputClass,
    placeholder,
    value: draft[key] as string,
    onChange: (e: { target: { value: string } }) => set(key)(e.target.value as never),
  });

  const save = () => {
    const result = savePassenger(snapshot, draft, id);
    if (typeof result === "string") {
      window.alert(result);
      return;
    }
    // Applied on the latest snapshot; a change that arrived meanwhile and makes it fail leaves it as it is.
    applyUpdate((current) => {
      const next = savePassenger(current, draft, id);
      return typeof next === "string" ? current : next;
    });
    onClose();
  };

  return (
    <Modal
      title={passenger ? "Editar Pasajero" : "Nuevo Pasajero"}
      onClose={onClose}
      footer={
        <div className="flex justify-end gap-2">
          <Button variant="secondary" onClick={onClose}>
            Cancelar
          </Button>
          <Button onClick={save}>{passenger ? "Guardar cambios" : "Agregar pasajero"}</Button>
        </div>
      }
    >
      <form
        className="grid gap-3 sm:grid-cols-2"
        data-testid="passenger-form"
        onSubmit={(e) => {
          e.preventDefault();
          save();
        }}
      >
        <Field id="pax-name" label="Nombre completo *" wide>
          <input {...text("name")} autoFocus />
        </Field>
        <Field id="pax-birthDate" label="Fecha de nacimiento">
          <input {...text("birthDate", undefined, "date")} />
        </Field>
        <Field id="pax-nationality" label="Nacionalidad">
          <input {...text("nationality", "Peruana / Española...")} />
        </Field>
        <Field id="pax-passportNumber" label="Nº Pasaporte">
          <input {...text("passportNumber")} />
        </Field>
        <Field id="pax-passportExpiry" label="Vencimiento pasaporte">
          <input {...text("passportExpiry", undefined, "date")} />
        </Field>
        <Field id="pax-dietary" label="Restricciones dietarias (separadas por coma)" wide>
          <input {...text("dietary", "Vegetariano, Sin gluten, Alergia a frutos secos...")} />
        </Field>
        <Field id="pax-medicalNotes" label="Notas médicas / alergias" wide>
          <textarea id="pax-medicalNotes" rows={2} className={inputClass} value={draft.medicalNotes} onChange={(e) => set("medicalNotes")(e.target.value)} />
        </Field>
        <Field id="pax-emergencyName" label="Contacto emergencia">
          <input {...text("emergencyName", "Nombre")} />
        </Field>
        <Field id="pax-emergencyPhone" label="Tel. emergencia">
          <input {...text("emergencyPhone", "+51 999 888 777", "tel")} />
        </Field>
        <Field id="pax-emergencyRelation" label="Relación">
          <input {...text("emergencyRelation", "Esposo/a, madre...")} />
        </Field>
        <Field id="pax-language" label="Idioma">
          <select id="pax-language" className={selectClass} value={draft.language} onChange={(e) => set("language")(e.target.value)}>
            {!(PASSENGER_LANGUAGES as readonly string[]).includes(draft.language) && <option value={draft.language}>{draft.language}</option>}
            {PASSENGER_LANGUAGES.map((l) => (
              <option key={l} value={l}>
                {l}
              </option>
            ))}
          </select>
        </Field>
        <Field id="pax-salidaId" label="Salida" wide>
          <select id="pax-salidaId" className={selectClass} value={draft.salidaId} onChange={(e) => set("salidaId")(e.target.value)}>
            <option value="">Sin salida asignada</option>
            {departures.map((d) => (
              <option key={d.id} value={d.id}>
                {d.label}
              </option>
            ))}
          </select>
        </Field>
        <div className="sm:col-span-2">{renderCustomFields(snapshot.custom_fields, "pasajeros", draft.custom_data, set("custom_data"))}</div>
        {/* Enter in a field saves, as the dialog's button does. */}
        <button type="submit" hidden />
      </form>
    </Modal>
  );
}
