// "Nuevo cliente" / "Editar cliente": a name and one way to reach the person; the rest later.
import { useState, type KeyboardEvent } from "react";
import { ChevronDown, Lock } from "lucide-react";
import type { LeadRecord } from "../core";
import { isBookedStage, stageLabel, todayLima } from "../core";
import { CustomFields } from "../core/customFields";
import { Modal, notify, useCrm, useFieldFaults } from "../core/app";
import {
  applyLeadEdit,
  buildNewLead,
  checkLeadDraft,
  draftFromLead,
  formCurrencies,
  formLanguages,
  formOrigins,
  formStageOptions,
  hasLockedFields,
  newLeadDraft,
  ownerOptions,
  shortcutTravelDate,
  travelDateShortcuts,
  valueShortcuts,
  type LeadDraft,
} from "./leadForm";
import { ChoiceSelect, Chip, FieldLabel, inputClass } from "./salesUi";

export interface ContactFormProps {
  /** The lead to edit; none for a new lead. */
  lead?: LeadRecord;
  onClose: () => void;
}

const miniChip =
  "rounded-md border border-slate-200 px-2 py-0.5 text-[11px] font-semibold text-slate-600 transition hover:border-indigo-300 hover:bg-indigo-50 hover:text-indigo-700 disabled:pointer-events-none disabled:opacity-40 dark:border-slate-700 dark:text-slate-300 dark:hover:border-indigo-400/50 dark:hover:bg-indigo-500/10 dark:hover:text-indigo-200";

export function ContactForm({ lead, onClose }: ContactFormProps) {
  const crm = useCrm();
  const editing = lead !== undefined;
  const [draft, setDraft] = useState<LeadDraft>(() => (lead ? draftFromLead(lead) : newLeadDraft(crm.userName)));
  const [showDetails, setShowDetails] = useState(editing);
  const [compact, setCompact] = useState(false);
  const locked = hasLockedFields(lead);
  const isAdmin = crm.role === "admin";
  const faults = useFieldFaults();
  const change = (patch: Partial<LeadDraft>) => setDraft((d) => ({ ...d, ...patch }));

  const save = () => {
    const problem = checkLeadDraft(draft);
    if (problem) {
      // One message at a time over the form, and the field at fault marked and focused.
      notify.error(problem, { id: "contact-form" });
      faults.refuse(draft.name.trim() ? ["cf-phone", "cf-email"] : ["cf-name"]);
      return;
    }
    if (lead) {
      const id = lead.id;
      crm.applyUpdate((s) => ({ ...s, leads: s.leads.map((l) => (l.id === id ? applyLeadEdit(l, draft, String(crm.role)) : l)) }));
      notify.success("Lead actualizado");
      onClose();
      return;
    }
    const created = buildNewLead(draft, { role: String(crm.role), accountId: crm.account.id, userName: crm.userName });
    crm.applyUpdate((s) => ({ ...s, leads: [...s.leads, created] }));
    notify.success(draft.phone.trim() ? "Lead creado — usa WhatsApp en la tarjeta" : "Lead creado");
    crm.setFocusLead(created.id);
    // The new lead shows on the board with the filters the seller had set.
    crm.goToSection("ventas", { keepFilters: true });
    onClose();
  };

  const enterSaves = (e: KeyboardEvent<HTMLInputElement>) => {
    if (e.key !== "Enter") return;
    if ((!editing && !showDetails) || (editing && compact)) {
      e.preventDefault();
      save();
    }
  };

  const owners = ownerOptions(draft.assignedTo, crm.team);
  const bookedStage = isBookedStage(draft.stage);

  return (
    <Modal
      closeLabel="Cerrar ventana"
      label={editing ? "Editar cliente" : "Nuevo cliente"}
      kicker={editing ? "Editar" : "Clientes"}
      title={editing ? "Editar cliente" : "Nuevo cliente"}
      hint={editing ? "Actualiza los datos del contacto" : "Solo lo esencial. El resto lo completas después o con el botón WhatsApp."}
      onClose={onClose}
      footer={
        <>
          <button
            type="button"
            onClick={onClose}
            className="rounded-lg px-4 py-2 text-sm font-semibold text-slate-600 hover:bg-slate-100 dark:text-slate-300 dark:hover:bg-slate-800"
          >
            Cancelar
          </button>
          <button
            type="button"
            onClick={save}
            className="rounded-lg bg-indigo-600 px-5 py-2 text-sm font-semibold text-white shadow-sm hover:bg-indigo-700 dark:bg-indigo-500 dark:hover:bg-indigo-400"
          >
            {editing ? "Guardar" : "Crear lead"}
          </button>
        </>
      }
    >
      <div className="space-y-4" data-testid="contact-form">
        <div>
          <FieldLabel htmlFor="cf-name">Nombre *</FieldLabel>
          <input
            autoFocus
            className={inputClass}
            placeholder="Nombre del cliente o grupo"
            value={draft.name}
            {...faults.field("cf-name", (name) => change({ name }))}
            onKeyDown={enterSaves}
          />
        </div>
        <div className="grid gap-4 sm:grid-cols-2">
          <div>
            <FieldLabel htmlFor="cf-phone">Teléfono / WhatsApp *</FieldLabel>
            <input
              type="tel"
              className={inputClass}
              placeholder="+51 999 999 999"
              value={draft.phone}
              {...faults.field("cf-phone", (phone) => change({ phone }), "cf-email")}
              onKeyDown={enterSaves}
            />
          </div>
          <div>
            <FieldLabel htmlFor="cf-email">Email (opcional)</FieldLabel>
            <input
              type="email"
              className={inputClass}
              placeholder="cliente@correo.com"
              value={draft.email}
              {...faults.field("cf-email", (email) => change({ email }), "cf-phone")}
            />
          </div>
        </div>
        <div>
          <FieldLabel>Origen — un toque</FieldLabel>
          <div className="flex flex-wrap gap-1.5">
            {formOrigins.map((o) => (
              <Chip key={o} active={draft.origin === o} onClick={() => change({ origin: o })}>
                {o}
              </Chip>
            ))}
          </div>
        </div>

        {!showDetails ? (
          <button
            type="button"
            onClick={() => setShowDetails(true)}
            className="inline-flex items-center gap-1 text-sm font-semibold text-indigo-600 hover:text-indigo-800 dark:text-indigo-300 dark:hover:text-indigo-200"
          >
            <ChevronDown className="h-4 w-4" />+ Más detalles (tour, fecha, valor…)
          </button>
        ) : (
          <div className="space-y-4 rounded-xl border border-slate-200 bg-slate-50/70 p-4 dark:border-slate-700 dark:bg-slate-800/40" data-testid="form-details">
            {editing && (
              <div className="flex items-center justify-between gap-2">
                {locked ? (
                  <p className="inline-flex items-center gap-1.5 text-xs text-amber-700 dark:text-amber-300">
                    <Lock className="h-3.5 w-3.5" />
                    Etapa, tour, fecha, pax y valor se gestionan desde el expediente.
                  </p>
                ) : (
                  <span />
                )}
                <button
                  type="button"
                  onClick={() => setCompact((c) => !c)}
                  className="text-xs font-semibold text-slate-500 hover:text-slate-800 dark:text-slate-400 dark:hover:text-slate-200"
                >
                  {compact ? "+ Ver todos los campos" : "− Compactar"}
                </button>
              </div>
            )}
            <div className="grid gap-4 sm:grid-cols-2">
              <div>
                <FieldLabel htmlFor="cf-stage">Etapa</FieldLabel>
                {/* Opened by "+ Más detalles": the focus moves on to the first detail. */}
                <ChoiceSelect id="cf-stage" autoFocus={!editing} disabled={locked} value={draft.stage} onChange={(e) => change({ stage: e.target.value as LeadDraft["stage"] })} options={formStageOptions(lead).map((k) => ({ value: k, label: stageLabel(k) }))} />
              </div>
              <div>
                <FieldLabel htmlFor="cf-lang">Idioma</FieldLabel>
                <ChoiceSelect id="cf-lang" value={draft.preferredLanguage} onChange={(e) => change({ preferredLanguage: e.target.value })} options={formLanguages} />
              </div>
              <div className="sm:col-span-2">
                <FieldLabel htmlFor="cf-tour">Tour (opcional)</FieldLabel>
                <ChoiceSelect id="cf-tour" disabled={locked} value={draft.tourId} onChange={(e) => change({ tourId: e.target.value })} empty="Sin tour" options={crm.snapshot.tours.map((t) => ({ value: t.id, label: t.name }))} />
              </div>
              <div>
                <FieldLabel htmlFor="cf-date">Fecha viaje</FieldLabel>
                <input
                  id="cf-date"
                  type="date"
                  className={inputClass}
                  disabled={locked}
                  value={draft.travelDate}
                  onChange={(e) => change({ travelDate: e.target.value })}
                />
                <div className="mt-1.5 flex flex-wrap gap-1">
                  {travelDateShortcuts.map((s) => (
                    <button
                      key={s.label}
                      type="button"
                      disabled={locked}
                      className={miniChip}
                      onClick={() => change({ travelDate: shortcutTravelDate(todayLima(), s.days) })}
                    >
                      {s.label}
                    </button>
                  ))}
                </div>
              </div>
              <div>
                <FieldLabel htmlFor="cf-pax"># Pax</FieldLabel>
                <input
                  id="cf-pax"
                  type="number"
                  min={1}
                  className={inputClass}
                  disabled={locked}
                  value={draft.numPassengers}
                  onChange={(e) => change({ numPassengers: e.target.value })}
                />
              </div>
              <div>
                <FieldLabel htmlFor="cf-value">Valor</FieldLabel>
                <input
                  id="cf-value"
                  type="number"
                  min={0}
                  step="0.01"
                  className={inputClass}
                  disabled={locked}
                  value={draft.value}
                  onChange={(e) => change({ value: e.target.value })}
                />
                <div className="mt-1.5 flex flex-wrap gap-1">
                  {valueShortcuts.map((v) => (
                    <button key={v} type="button" disabled={locked} className={miniChip} onClick={() => change({ value: String(v) })}>
                      {"$" + v}
                    </button>
                  ))}
                </div>
              </div>
              <div>
                <FieldLabel htmlFor="cf-currency">Moneda</FieldLabel>
                <ChoiceSelect id="cf-currency" disabled={locked} value={draft.currency} onChange={(e) => change({ currency: e.target.value as LeadDraft["currency"] })} options={formCurrencies} />
              </div>
              <div>
                <FieldLabel htmlFor="cf-nat">Nacionalidad</FieldLabel>
                <input id="cf-nat" className={inputClass} placeholder="Nacionalidad" value={draft.nationality} onChange={(e) => change({ nationality: e.target.value })} />
              </div>
              <div className="sm:col-span-2">
                <FieldLabel htmlFor="cf-owner">Responsable de la consulta</FieldLabel>
                <ChoiceSelect id="cf-owner" disabled={!isAdmin} value={draft.assignedTo} onChange={(e) => change({ assignedTo: e.target.value })} options={owners} />
              </div>
            </div>
            {bookedStage && (
              <fieldset className="space-y-3 rounded-lg border border-violet-200 bg-violet-50/60 p-3 dark:border-violet-500/30 dark:bg-violet-500/5">
                <legend className="px-1 text-xs font-semibold text-violet-800 dark:text-violet-200">Perfil de viaje</legend>
                <div className="grid gap-3 sm:grid-cols-2">
                  <div>
                    <FieldLabel htmlFor="cf-hotel">Hotel de recojo</FieldLabel>
                    <input id="cf-hotel" className={inputClass} value={draft.pickupHotel} onChange={(e) => change({ pickupHotel: e.target.value })} />
                  </div>
                  <div>
                    <FieldLabel htmlFor="cf-physical">Restricciones físicas</FieldLabel>
                    <input
                      id="cf-physical"
                      className={inputClass}
                      value={draft.physicalRestrictions}
                      onChange={(e) => change({ physicalRestrictions: e.target.value })}
                    />
                  </div>
                  <div className="sm:col-span-2">
                    <FieldLabel htmlFor="cf-diet">Dieta (coma)</FieldLabel>
                    <input
                      id="cf-diet"
                      className={inputClass}
                      value={draft.dietaryRestrictions}
                      onChange={(e) => change({ dietaryRestrictions: e.target.value })}
                    />
                  </div>
                </div>
              </fieldset>
            )}
            <div>
              <FieldLabel htmlFor="cf-notes">Notas</FieldLabel>
              <textarea id="cf-notes" rows={3} className={inputClass} value={draft.notes} onChange={(e) => change({ notes: e.target.value })} />
            </div>
            <CustomFields fields={crm.snapshot.custom_fields} module="ventas" values={draft.custom_data} onChange={(next) => change({ custom_data: next })} />
          </div>
        )}
      </div>
    </Modal>
  );
}
