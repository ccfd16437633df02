// Section "Servicios": the supplier services of the trips the person may see, with their form.
// Opened from a trip file ("Servicios del viaje") it is limited to that lead until the section
// is left.
import { useEffect, useMemo, useState, type FormEvent } from "react";
import { BedDouble, Map as MapIcon, Package, Plane } from "lucide-react";
import type { ServicioEstado, ServicioRecord, ServicioTipo } from "../core";
import { Button, notify, useCrm } from "../core/app";
import { Card, Field, fieldClass } from "./quoteUi";
import {
  SERVICE_KINDS,
  SERVICE_MESSAGES,
  SERVICE_STATES,
  canEditServices,
  emptyService,
  saveService,
  scopedServices,
  serviceDescriptionLabel,
  serviceKindCounts,
  serviceRows,
  servicesEmptyText,
} from "./services";

const KIND_ICONS = { Paquete: Package, Vuelo: Plane, Hotel: BedDouble, Tour: MapIcon } as const;

export function ServicesScreen() {
  const crm = useCrm();
  const { snapshot, roleLeads, role, search, servicesScope, setServicesScope, openTripFile } = crm;
  const editor = canEditServices(role);
  const scopeLead = servicesScope ? roleLeads.find((l) => l.id === servicesScope) : undefined;
  const [tipo, setTipo] = useState<ServicioTipo | "">("");
  const [estado, setEstado] = useState<ServicioEstado | "">("");
  const [draft, setDraft] = useState<ServicioRecord | null>(null);

  // The limit to one trip lasts while the section is shown.
  useEffect(() => () => setServicesScope(""), [setServicesScope]);

  const inScope = useMemo(() => scopedServices(snapshot.servicios, roleLeads, servicesScope), [snapshot.servicios, roleLeads, servicesScope]);
  const counts = useMemo(() => serviceKindCounts(inScope), [inScope]);
  const rows = useMemo(() => serviceRows(snapshot.servicios, roleLeads, { scope: servicesScope, tipo, estado, search }), [snapshot.servicios, roleLeads, servicesScope, tipo, estado, search]);

  function openNew() {
    if (roleLeads.length === 0) {
      notify.info(SERVICE_MESSAGES.noLead);
      return;
    }
    const preselected = scopeLead ? scopeLead.id : roleLeads.length === 1 ? roleLeads[0].id : "";
    setDraft(emptyService(preselected));
  }

  async function save(service: ServicioRecord) {
    const result = saveService(snapshot, roleLeads, service);
    if ("error" in result) {
      notify.error(result.error);
      return;
    }
    await crm.saveSnapshot(result.snapshot);
    setDraft(null);
    setTipo("");
    setEstado("");
  }

  return (
    <div className="mx-auto max-w-5xl px-4 py-6 sm:px-8 sm:py-8" data-testid="services-screen">
      {servicesScope && (
        <button
          type="button"
          onClick={() => openTripFile(servicesScope)}
          className="mb-3 inline-block rounded-lg px-2 py-1 text-sm font-semibold text-slate-700 hover:bg-slate-100 dark:text-slate-300 dark:hover:bg-slate-800"
        >
          <span aria-hidden="true">← </span>
          Volver al expediente
        </button>
      )}
      <div className="flex flex-wrap items-center justify-between gap-3">
        <h1 className="min-w-0 break-words text-2xl font-semibold tracking-tight text-slate-900 dark:text-white">{scopeLead ? `Servicios · ${scopeLead.name}` : "Servicios"}</h1>
        {editor && !draft && <Button onClick={openNew}>Nuevo servicio</Button>}
      </div>

      {draft && <ServiceForm key={draft.id || "new"} draft={draft} leads={roleLeads} onCancel={() => setDraft(null)} onSave={save} />}

      <div className="mt-5 grid grid-cols-2 gap-2 sm:grid-cols-4" role="group" aria-label="Tipo de servicio">
        {SERVICE_KINDS.map(({ tipo: kind, label }) => {
          const Icon = KIND_ICONS[kind];
          const on = tipo === kind;
          return (
            <button
              key={kind}
              type="button"
              aria-pressed={on}
              onClick={() => setTipo(on ? "" : kind)}
              className={`flex items-center gap-3 rounded-xl border p-3 text-left transition ${
                on
                  ? "border-indigo-500 bg-indigo-50 ring-2 ring-indigo-500/20 dark:border-indigo-400 dark:bg-indigo-500/10"
                  : "border-slate-200 bg-white hover:border-indigo-300 dark:border-slate-700/80 dark:bg-slate-900 dark:hover:border-indigo-400/50"
              }`}
            >
              <Icon className="h-5 w-5 shrink-0 text-indigo-700 dark:text-indigo-300" aria-hidden="true" />
              <span className="min-w-0">
                <span className="block text-sm font-semibold text-slate-900 dark:text-white">{label}</span>
                <span className="block text-lg font-semibold tabular-nums text-slate-800 dark:text-slate-200">{counts[kind]}</span>
              </span>
            </button>
          );
        })}
      </div>

      <div className="mt-4 flex flex-wrap items-end justify-between gap-3">
        <div>
          <label htmlFor="services-state" className="mb-1 block text-xs font-medium text-slate-700 dark:text-slate-300">
            Filtrar por estado
          </label>
          <select id="services-state" value={estado} onChange={(e) => setEstado(e.target.value as ServicioEstado | "")} className={`${fieldClass} w-auto`}>
            <option value="">Todos los estados</option>
            {SERVICE_STATES.map((s) => (
              <option key={s} value={s}>
                {s}
              </option>
            ))}
          </select>
        </div>
        <p className="text-sm text-slate-600 dark:text-slate-400" aria-live="polite">{`${rows.length} resultados · Por fecha de inicio`}</p>
      </div>

      {rows.length === 0 ? (
        <p className="mt-4 rounded-xl border border-dashed border-slate-300 p-6 text-center text-sm text-slate-600 dark:border-slate-700 dark:text-slate-400">
          {servicesEmptyText(scopedServices(snapshot.servicios, roleLeads, "").length, roleLeads.length)}
        </p>
      ) : (
        <ul className="mt-4 space-y-2">
          {rows.map((r) => (
            <li key={r.service.id} data-service={r.service.id} className="rounded-xl border border-slate-200 bg-white p-4 shadow-sm dark:border-slate-700/80 dark:bg-slate-900">
              <div className="flex flex-wrap items-start justify-between gap-2">
                <div className="min-w-0 flex-1">
                  <p className="text-xs font-semibold uppercase tracking-[0.06em] text-slate-600 dark:text-slate-400">{r.heading}</p>
                  <p className="break-words font-semibold text-slate-900 dark:text-white">{r.title}</p>
                  <p className="break-words text-sm text-slate-700 dark:text-slate-300">{r.details}</p>
                  {r.service.notas && <p className="mt-1 whitespace-pre-line break-words text-sm text-slate-600 dark:text-slate-400">{r.service.notas}</p>}
                </div>
                {editor && !draft && (
                  <Button variant="secondary" onClick={() => setDraft(r.service)} aria-label={`Editar ${r.service.detalle}`}>
                    Editar
                  </Button>
                )}
              </div>
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}

function ServiceForm({
  draft,
  leads,
  onCancel,
  onSave,
}: {
  draft: ServicioRecord;
  leads: readonly { id: string; name: string }[];
  onCancel: () => void;
  onSave: (service: ServicioRecord) => void;
}) {
  const [service, setService] = useState(draft);
  const set = (key: keyof ServicioRecord) => (e: { target: { value: string } }) => setService({ ...service, [key]: e.target.value });

  function submit(e: FormEvent) {
    e.preventDefault();
    onSave(service);
  }

  return (
    <Card title={draft.id ? "Editar servicio" : "Nuevo servicio"} className="mt-5">
      <form onSubmit={submit} noValidate aria-label="Datos del servicio" className="grid gap-3 sm:grid-cols-2">
        <Field id="service-lead" label="Cliente">
          <select id="service-lead" required value={service.leadId} onChange={set("leadId")} className={fieldClass}>
            <option value="">Selecciona un cliente</option>
            {leads.map((l) => (
              <option key={l.id} value={l.id}>
                {l.name}
              </option>
            ))}
          </select>
        </Field>
        <Field id="service-kind" label="Servicio">
          <select id="service-kind" value={service.tipo} onChange={set("tipo")} className={fieldClass}>
            {SERVICE_KINDS.map((k) => (
              <option key={k.tipo} value={k.tipo}>
                {k.tipo}
              </option>
            ))}
          </select>
        </Field>
        <Field id="service-detail" label={serviceDescriptionLabel(service.tipo)} className="sm:col-span-2">
          <input id="service-detail" required value={service.detalle} onChange={set("detalle")} className={fieldClass} />
        </Field>
        <Field id="service-provider" label="Proveedor" className="sm:col-span-2">
          <input id="service-provider" value={service.proveedor} onChange={set("proveedor")} className={fieldClass} />
        </Field>
        <Field id="service-start" label="Inicio">
          <input id="service-start" type="date" required value={service.inicio} onChange={set("inicio")} className={fieldClass} />
        </Field>
        <Field id="service-end" label="Fin">
          <input id="service-end" type="date" required min={service.inicio || undefined} value={service.fin} onChange={set("fin")} className={fieldClass} />
        </Field>
        <Field id="service-code" label="Código de reserva">
          <input id="service-code" value={service.codigo} onChange={set("codigo")} className={fieldClass} />
        </Field>
        <Field id="service-state" label="Estado">
          <select id="service-state" value={service.estado} onChange={set("estado")} className={fieldClass}>
            {SERVICE_STATES.map((s) => (
              <option key={s} value={s}>
                {s}
              </option>
            ))}
          </select>
        </Field>
        <Field id="service-notes" label="Notas operativas" className="sm:col-span-2">
          <textarea id="service-notes" rows={2} value={service.notas} onChange={set("notas")} className={fieldClass} />
        </Field>
        <div className="flex flex-wrap justify-end gap-2 sm:col-span-2">
          <Button variant="secondary" onClick={onCancel}>
            Cancelar
          </Button>
          <Button type="submit">Guardar servicio</Button>
        </div>
      </form>
    </Card>
  );
}
