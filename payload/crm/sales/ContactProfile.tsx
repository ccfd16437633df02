// "Perfil de contacto": tags, language, nationality and the interaction history of one lead.
// Nothing is written before "Guardar perfil", except that a contact logged from the dialog
// saves the whole working copy at once.
import { useState } from "react";
import { FolderOpen, Plus } from "lucide-react";
import type { InteractionType, LeadRecord } from "../core";
import { formatMoney, standardTags } from "../core";
import { Modal, notify, useCrm } from "../core/app";
import type { UpdateLeadOptions } from "../core/app";
import { addTag, interactionLabel, interactionTypes, interactionWhen, profileSavePath, registerInteraction, removeTag } from "./contactProfile";
import { formLanguages } from "./leadForm";
import { leadDisplayName, leadTourName } from "./leadFilters";
import { LeadActionsPanel } from "./LeadActionsPanel";
import { ChoiceSelect, FieldLabel, inputClass } from "./salesUi";

export interface ContactProfileProps {
  lead: LeadRecord;
  onClose: () => void;
}

export function ContactProfile({ lead, onClose }: ContactProfileProps) {
  const crm = useCrm();
  const [draft, setDraft] = useState<LeadRecord>(lead);
  const [tagText, setTagText] = useState("");
  const [type, setType] = useState<InteractionType>("nota");
  const [note, setNote] = useState("");
  const tourName = leadTourName(draft, crm.snapshot.tours);

  const save = async (edited: LeadRecord, options: UpdateLeadOptions = {}) => {
    const stored = crm.snapshot.leads.find((l) => l.id === edited.id);
    if (profileSavePath(stored, edited, Boolean(options.immediateSync)) === "updateLead") {
      onClose();
      await crm.updateLead(edited, options);
      return;
    }
    crm.applyUpdate((s) => ({ ...s, leads: s.leads.map((l) => (l.id === edited.id ? edited : l)) }));
    notify.success("Perfil de contacto actualizado");
    onClose();
  };

  const onPanelUpdate = (changed: LeadRecord, options?: UpdateLeadOptions) => {
    setDraft(changed);
    return save(changed, options);
  };

  const submitTag = () => {
    setDraft((d) => ({ ...d, tags: addTag(d.tags ?? [], tagText) }));
    setTagText("");
  };

  const register = () => {
    if (!note.trim()) return;
    setDraft((d) => registerInteraction(d, type, note, crm.userName));
    setNote("");
    setType("nota");
  };

  const fact = (label: string, value: string) => (
    <div className="flex gap-1.5 text-sm">
      <span className="text-slate-500 dark:text-slate-400">{label}</span>
      <span className="min-w-0 truncate font-medium text-slate-800 dark:text-slate-100">{value}</span>
    </div>
  );

  return (
    <Modal
      closeLabel="Cerrar ventana"
      label="Perfil de contacto"
      kicker="Perfil de contacto"
      title={leadDisplayName(lead)}
      onClose={onClose}
      wide
      footer={
        <>
          <button
            type="button"
            onClick={() => {
              onClose();
              crm.openTripFile(lead.id);
            }}
            className="mr-auto inline-flex items-center gap-1.5 rounded-lg px-3 py-2 text-sm font-semibold text-indigo-700 hover:bg-indigo-50 dark:text-indigo-300 dark:hover:bg-indigo-500/10"
          >
            <FolderOpen className="h-4 w-4" />
            Expediente
          </button>
          <button
            type="button"
            onClick={onClose}
            className="rounded-lg px-4 py-2 text-sm font-semibold text-slate-600 hover:bg-slate-100 dark:text-slate-300 dark:hover:bg-slate-800"
          >
            Cerrar
          </button>
          <button
            type="button"
            onClick={() => void save(draft)}
            className="rounded-lg bg-indigo-600 px-5 py-2 text-sm font-semibold text-white shadow-sm hover:bg-indigo-700 dark:bg-indigo-500 dark:hover:bg-indigo-400"
          >
            Guardar perfil
          </button>
        </>
      }
    >
      <div className="grid gap-5 md:grid-cols-[minmax(0,1fr)_minmax(0,1.1fr)]" data-testid="contact-profile">
        <div className="space-y-5">
          <LeadActionsPanel
            lead={draft}
            programTitle={tourName}
            userName={crm.userName}
            canEdit={crm.canEditPipeline}
            onUpdate={onPanelUpdate}
          />
          <div className="space-y-2.5 rounded-xl border border-slate-200 p-4 dark:border-slate-700">
            {fact("WhatsApp/Tel:", draft.phone || "—")}
            {fact("Email:", draft.email || "—")}
            <div>
              <FieldLabel htmlFor="pf-nat">Nacionalidad</FieldLabel>
              <input
                id="pf-nat"
                className={inputClass}
                placeholder="Ej: Peruana, Española"
                value={draft.nationality ?? ""}
                onChange={(e) => setDraft((d) => ({ ...d, nationality: e.target.value }))}
              />
            </div>
            <div>
              <FieldLabel htmlFor="pf-lang">Idioma preferido</FieldLabel>
              <ChoiceSelect id="pf-lang" value={draft.preferredLanguage || "Español"} onChange={(e) => setDraft((d) => ({ ...d, preferredLanguage: e.target.value }))} options={formLanguages} />
            </div>
            {fact("Origen:", draft.origin || "—")}
            {fact("Tour:", tourName)}
            {crm.canSeeMoney && fact("Valor:", formatMoney(Number(draft.value) || 0, draft.currency))}
          </div>
        </div>

        <div className="space-y-5">
          <section className="space-y-2.5">
            <h3 className="text-sm font-semibold text-slate-800 dark:text-slate-100">Etiquetas (marketing)</h3>
            <div className="flex min-h-7 flex-wrap gap-1.5" data-testid="profile-tags">
              {(draft.tags ?? []).map((t) => (
                <span
                  key={t}
                  className="inline-flex items-center gap-1 rounded-full bg-indigo-600 py-0.5 pl-2.5 pr-1 text-xs font-semibold text-white dark:bg-indigo-500"
                >
                  {t}
                  <button
                    type="button"
                    aria-label={"Quitar " + t}
                    onClick={() => setDraft((d) => ({ ...d, tags: removeTag(d.tags ?? [], t) }))}
                    className="rounded-full px-1 hover:bg-white/20"
                  >
                    ×
                  </button>
                </span>
              ))}
              {(draft.tags ?? []).length === 0 && <span className="text-xs text-slate-500 dark:text-slate-400">Sin etiquetas</span>}
            </div>
            <div className="flex flex-wrap gap-1.5">
              {standardTags.map((t) => (
                <button
                  key={t}
                  type="button"
                  onClick={() => setDraft((d) => ({ ...d, tags: addTag(d.tags ?? [], t) }))}
                  className="rounded-full border border-dashed border-slate-300 px-2.5 py-0.5 text-xs font-medium text-slate-600 hover:border-indigo-400 hover:text-indigo-700 dark:border-slate-600 dark:text-slate-300 dark:hover:border-indigo-400 dark:hover:text-indigo-200"
                >
                  {"+ " + t}
                </button>
              ))}
            </div>
            <div className="grid grid-cols-[minmax(0,1fr)_auto] gap-2">
              <input
                aria-label="Nueva etiqueta"
                className={inputClass}
                placeholder="Nueva etiqueta..."
                value={tagText}
                onChange={(e) => setTagText(e.target.value)}
                onKeyDown={(e) => {
                  if (e.key === "Enter") {
                    e.preventDefault();
                    submitTag();
                  }
                }}
              />
              <button
                type="button"
                onClick={submitTag}
                className="inline-flex items-center gap-1 rounded-lg border border-slate-300 px-3 text-sm font-semibold text-slate-700 hover:bg-slate-50 dark:border-slate-600 dark:text-slate-200 dark:hover:bg-slate-800"
              >
                <Plus className="h-4 w-4" />
                Agregar
              </button>
            </div>
          </section>

          <section className="space-y-2.5">
            <h3 className="text-sm font-semibold text-slate-800 dark:text-slate-100">Historial de interacciones</h3>
            <div className="space-y-2">
              <input
                aria-label="Texto de la interacción"
                className={inputClass}
                placeholder="Ej: Envié cotización por WhatsApp..."
                value={note}
                onChange={(e) => setNote(e.target.value)}
                onKeyDown={(e) => {
                  if (e.key === "Enter") {
                    e.preventDefault();
                    register();
                  }
                }}
              />
              <div className="grid grid-cols-[minmax(0,1fr)_auto] gap-2">
                <ChoiceSelect aria-label="Tipo de interacción" value={type} onChange={(e) => setType(e.target.value as InteractionType)} options={interactionTypes.map((t) => ({ value: t.type, label: t.label }))} />
                <button
                  type="button"
                  onClick={register}
                  className="rounded-lg bg-slate-900 px-4 py-2 text-sm font-semibold text-white hover:bg-slate-700 dark:bg-slate-100 dark:text-slate-900 dark:hover:bg-white"
                >
                  Registrar
                </button>
              </div>
            </div>
            <ol className="max-h-72 space-y-2 overflow-y-auto pr-1" data-testid="profile-history">
              {(draft.interactions ?? []).length === 0 && (
                <li className="rounded-lg border border-dashed border-slate-300 px-3 py-4 text-center text-xs text-slate-500 dark:border-slate-700 dark:text-slate-400">
                  Sin interacciones registradas
                </li>
              )}
              {(draft.interactions ?? []).map((i, at) => (
                <li key={(i.id ?? "") + "#" + at} className="rounded-lg border border-slate-200 bg-white px-3 py-2 dark:border-slate-700 dark:bg-slate-800/60">
                  <p className="text-[11px] font-semibold uppercase tracking-wide text-slate-500 dark:text-slate-400">
                    {interactionLabel(i.type) + " · " + interactionWhen(i.date)}
                  </p>
                  <p className="mt-0.5 text-sm text-slate-800 dark:text-slate-100">{i.notes}</p>
                  {i.createdBy && <p className="mt-0.5 text-[11px] text-slate-400">{"por " + i.createdBy}</p>}
                </li>
              ))}
            </ol>
          </section>
        </div>
      </div>
    </Modal>
  );
}
