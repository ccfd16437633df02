// "Atención en oficina": the counter form of the trip-file list.
import { useState, type FormEvent } from "react";
import { Button, useCrm, useFieldFaults } from "../core/app";
import { Card, Field, fieldClass } from "./quoteUi";
import { OFFICE_LIMITS, OFFICE_MESSAGES, addOfficeEnquiry } from "./officeEnquiry";

export function OfficeEnquiryForm() {
  const crm = useCrm();
  const [fields, setFields] = useState({ name: "", phone: "", email: "" });
  const [error, setError] = useState("");
  const faults = useFieldFaults();
  const set = (key: keyof typeof fields) => (text: string) => {
    setError("");
    setFields({ ...fields, [key]: text });
  };

  function submit(e: FormEvent) {
    e.preventDefault();
    const result = addOfficeEnquiry(crm.snapshot, crm.roleLeads, fields, crm.userName);
    if ("error" in result) {
      setError(result.error);
      if (result.error === OFFICE_MESSAGES.phone) faults.refuse(["office-phone"]);
      else faults.refuse(fields.name.trim() ? ["office-phone", "office-email"] : ["office-name"]);
      return;
    }
    if ("existing" in result) {
      if (window.confirm(OFFICE_MESSAGES.duplicate(result.existing.name))) crm.openTripFile(result.existing.id);
      return;
    }
    crm.commitTripSnapshot(result.snapshot);
    crm.openTripFile(result.leadId);
  }

  return (
    <Card title="Atención en oficina" className="mt-5">
      <p className="-mt-2 mb-3 text-sm text-slate-600 dark:text-slate-400">Para un cliente existente, selecciona su expediente abajo.</p>
      <form onSubmit={submit} noValidate className="grid gap-3 sm:grid-cols-3">
        <Field id="office-name" label="Nombre del cliente o grupo">
          <input {...faults.field("office-name", set("name"))} required autoFocus maxLength={OFFICE_LIMITS.name} placeholder="Nombre y apellido" value={fields.name} className={fieldClass} />
        </Field>
        <Field id="office-phone" label="WhatsApp">
          <input {...faults.field("office-phone", set("phone"), "office-email")} type="tel" maxLength={OFFICE_LIMITS.phone} placeholder="+51 …" value={fields.phone} className={fieldClass} />
        </Field>
        <Field id="office-email" label="Correo">
          <input {...faults.field("office-email", set("email"), "office-phone")} type="email" maxLength={OFFICE_LIMITS.email} value={fields.email} className={fieldClass} />
        </Field>
        {error && (
          <p role="alert" className="text-sm font-medium text-red-700 sm:col-span-3 dark:text-red-300">
            {error}
          </p>
        )}
        <div className="flex flex-wrap justify-end gap-2 sm:col-span-3">
          <Button variant="secondary" onClick={crm.closeTripFile}>
            Cancelar
          </Button>
          <Button type="submit">Crear cliente y armar plan</Button>
        </div>
      </form>
    </Card>
  );
}
