// Section "Clientes": the same leads as "Ventas", focused on contact data, tags and history.
import { useMemo, useState } from "react";
import { FolderOpen, History, Languages } from "lucide-react";
import { standardTags } from "../core";
import { useCrm } from "../core/app";
import { NewClientButton } from "./leadDialogs";
import { filterLeads, leadDisplayName } from "./leadFilters";
import { QuickContactActions } from "./QuickContactActions";
import { leadPage } from "./paging";
import { LIST_PAGE, useProgramTitles } from "./SalesScreen";
import { ChoiceSelect, ShowMoreButton, SmallButton, StageBadge, TagChips, selectClass } from "./salesUi";
import type { LeadRecord } from "../core";

/** "phone · e-mail · nationality" with the fallbacks of the clients list. */
export function clientContactLine(lead: LeadRecord): string {
  let line = (lead.phone || "Sin teléfono") + (lead.email ? " · " + lead.email : " · Sin correo");
  if (lead.nationality) line += " · " + lead.nationality;
  return line;
}

export function ClientsScreen() {
  const crm = useCrm();
  const filters = crm.leadFilters;
  const titleOf = useProgramTitles(crm.snapshot.tours);
  const leads = useMemo(() => filterLeads(crm.roleLeads, crm.search, filters), [crm.roleLeads, crm.search, filters]);
  const dialogs = crm.leadDialogs;
  const [shown, setShown] = useState(LIST_PAGE);
  // The lead just created and the one whose form or profile is open stay drawn past the page.
  const kept = [dialogs.focusLeadId, dialogs.form?.leadId ?? "", dialogs.profile?.leadId ?? ""];
  const { visible, limit, moreLabel } = leadPage(leads, shown, LIST_PAGE, kept);

  return (
    <div className="mx-auto max-w-7xl space-y-5 px-4 py-6 sm:px-8 sm:py-8" data-testid="clients-screen">
      <div className="flex flex-wrap items-end justify-between gap-3">
        <div>
          <h1 className="text-2xl font-semibold tracking-tight text-slate-900 dark:text-white">Clientes</h1>
          <p className="mt-0.5 text-sm text-slate-500 dark:text-slate-400">{leads.length} contactos · etiquetas, idioma e historial unificado</p>
        </div>
        <div className="flex items-center gap-2">
          <ChoiceSelect aria-label="Etiqueta" className={`${selectClass} w-52`} value={filters.tag} onChange={(e) => crm.setLeadFilters({ tag: e.target.value })} empty="Todas las etiquetas" options={standardTags} />
          <NewClientButton />
        </div>
      </div>

      {leads.length === 0 ? (
        <div className="rounded-2xl border border-dashed border-slate-300 bg-white/60 px-6 py-14 text-center text-sm text-slate-500 dark:border-slate-700 dark:bg-slate-900/40 dark:text-slate-400">
          {crm.search || filters.tag ? "Sin coincidencias. Revisa la búsqueda o las etiquetas." : "Añade un cliente para empezar."}
        </div>
      ) : (
        <div className="grid gap-3 lg:grid-cols-2" data-testid="client-list">
          {visible.map((lead) => (
            <article
              key={lead.id}
              data-client-card={lead.id}
              className="flex min-w-0 flex-col gap-3 rounded-xl border border-slate-200 bg-white p-4 shadow-sm dark:border-slate-700/80 dark:bg-slate-900"
            >
              <div className="flex items-start justify-between gap-2">
                <div className="min-w-0">
                  <button
                    type="button"
                    onClick={() => crm.openContactProfile(lead.id)}
                    className="truncate text-left text-[15px] font-semibold text-slate-900 hover:text-indigo-700 dark:text-white dark:hover:text-indigo-300"
                  >
                    {leadDisplayName(lead)}
                  </button>
                  <p className="truncate text-xs text-slate-500 dark:text-slate-400">{clientContactLine(lead)}</p>
                </div>
                <StageBadge stage={lead.stage} />
              </div>
              <div className="flex flex-wrap items-center gap-3 text-xs text-slate-600 dark:text-slate-300">
                <span className="inline-flex items-center gap-1">
                  <Languages className="h-3.5 w-3.5 text-slate-400" />
                  {"Idioma: " + (lead.preferredLanguage || "Español")}
                </span>
                <span className="inline-flex items-center gap-1">
                  <History className="h-3.5 w-3.5 text-slate-400" />
                  {(lead.interactions ?? []).length + " interacciones"}
                </span>
              </div>
              <TagChips tags={lead.tags ?? []} />
              <div className="mt-auto flex flex-wrap items-center justify-between gap-2 border-t border-slate-100 pt-3 dark:border-slate-800">
                <QuickContactActions lead={lead} programTitle={titleOf(lead)} userName={crm.userName} variant="compact" onUpdate={crm.updateLead} />
                <SmallButton onClick={() => crm.openTripFile(lead.id)} icon={<FolderOpen className="h-3.5 w-3.5" />}>
                  Abrir expediente
                </SmallButton>
              </div>
            </article>
          ))}
          {moreLabel && (
            <div className="lg:col-span-2">
              <ShowMoreButton label={moreLabel} onClick={() => setShown(limit + LIST_PAGE)} />
            </div>
          )}
        </div>
      )}
    </div>
  );
}
