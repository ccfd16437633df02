// Defining the agency's own form fields: the rules behind "Crear Nuevo Campo" and "Eliminar".
// Each gives the update to run on the latest snapshot (`applyUpdate(addCustomField(draft))`).
import { nowIso } from "./clock";
import { newId } from "./ids";
import type { AgencySnapshot, CustomFieldModule, CustomFieldRecord, CustomFieldType } from "./types";

export interface CustomFieldDraft {
  label: string;
  type?: CustomFieldType;
  module?: CustomFieldModule;
  options?: string;
  required?: boolean;
}

export const EMPTY_CUSTOM_FIELD_DRAFT: Readonly<Required<CustomFieldDraft>> = Object.freeze({ label: "", type: "text", module: "ventas", options: "", required: false });

export const CUSTOM_FIELD_TYPES: readonly { type: CustomFieldType; label: string }[] = [
  { type: "text", label: "Texto corto" },
  { type: "number", label: "Número" },
  { type: "select", label: "Lista desplegable (Select)" },
  { type: "checkbox", label: "Checkbox (Sí/No)" },
];

export const CUSTOM_FIELD_MODULES: readonly { module: CustomFieldModule; label: string }[] = [
  { module: "ventas", label: "Ventas (Leads)" },
  { module: "pasajeros", label: "Pasajeros" },
  { module: "salidas", label: "Salidas / Operaciones" },
  { module: "finanzas", label: "Finanzas y Pagos" },
];

export const REMOVE_CUSTOM_FIELD_QUESTION =
  "¿Eliminar este campo dinámico? Se quitará de los formularios futuros (datos existentes se mantienen en custom_data).";

/** The field a draft defines, or null for a blank label. */
export function customFieldFromDraft(draft: CustomFieldDraft): CustomFieldRecord | null {
  const label = draft.label.trim();
  if (!label) return null;
  const options = (draft.options ?? "").trim();
  return {
    id: newId(),
    label,
    type: draft.type ?? "text",
    module: draft.module ?? "ventas",
    ...(options ? { options } : {}),
    required: Boolean(draft.required),
    createdAt: nowIso(),
  };
}

/** The success toast of an added field. */
export function customFieldAddedText(field: Pick<CustomFieldRecord, "label" | "module">): string {
  return `Campo "${field.label}" agregado al módulo ${field.module}`;
}

/** Appends the draft's field; a blank label changes nothing. */
export function addCustomField(draft: CustomFieldDraft): (snapshot: AgencySnapshot) => AgencySnapshot {
  const field = customFieldFromDraft(draft);
  return (snapshot) => (field ? { ...snapshot, custom_fields: [...snapshot.custom_fields, field] } : snapshot);
}

/** Removes the field; the values records hold under its id stay in their `custom_data`. */
export function removeCustomField(fieldId: string): (snapshot: AgencySnapshot) => AgencySnapshot {
  return (snapshot) =>
    snapshot.custom_fields.some((f) => f.id === fieldId) ? { ...snapshot, custom_fields: snapshot.custom_fields.filter((f) => f.id !== fieldId) } : snapshot;
}
