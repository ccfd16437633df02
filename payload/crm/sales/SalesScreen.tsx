// Section "Ventas": the leads of the role as a drag-and-drop board or a list of cards.
import { memo, useCallback, useEffect, useMemo, useState } from "react";
import { CalendarDays, Kanban, LayoutList, Link2, Pencil, UserRound, X } from "lucide-react";
import type { LeadRecord, TourRecord } from "../core";
import { PipelineStages, formatDate, formatMoney, funnelLine, isBooked, leadOrigins, todayLima } from "../core";
import { useCrm } from "../core/app";
import type { UpdateLeadOptions } from "../core/app";
import { passengerLink } from "../operations";
import { NewClientButton } from "./leadDialogs";
import { dateShortcutRange, dateShortcuts, filterLeads, leadDisplayName, leadProgramTitle, openPipelineUsd } from "./leadFilters";
import { leadPage } from "./paging";
import { PipelineBoard, moneyLine } from "./PipelineBoard";
import { QuickContactActions } from "./QuickContactActions";
import { ChoiceSelect, ShowMoreButton, SmallButton, StageBadge, TagChips, inputClass } from "./salesUi";

/** List cards drawn at first; the rest follow on request. */
export const LIST_PAGE = 50;

/** Program title look-up for many cards at once. */
export function useProgramTitles(tours: readonly TourRecord[]): (lead: LeadRecord) => string {
  return useMemo(() => {
    const list = [...tours];
    return (lead: LeadRecord) => leadProgramTitle(lead, list);
  }, [tours]);
}

interface ListCardProps {
  lead: LeadRecord;
  programTitle: string;
  canSeeMoney: boolean;
  userName: string;
  hasDeparture: boolean;
  updateLead: (lead: LeadRecord, options?: UpdateLeadOptions) => Promise<void>;
  confirm: (leadId: string) => void;
  copyPassengerLink: (lead: LeadRecord) => void;
  openProfile: (leadId: string) => void;
  openForm: (leadId: string) => void;
}

/** The line under a list card's name: e-mail, else phone, else "sin contacto", then the origin. */
export function listContactLine(lead: LeadRecord): string {
  return (lead.email || lead.phone || "sin contacto") + " · " + (lead.origin || "—");
}

const ListCard = memo(function ListCard(p: ListCardProps) {
  const { lead } = p;
  const booked = isBooked(lead);
  return (
    <article
      data-lead-row={lead.id}
      className="flex flex-col gap-3 rounded-xl border border-slate-200 bg-white p-4 shadow-sm transition hover:shadow-md dark:border-slate-700/80 dark:bg-slate-900 md:flex-row md:items-center"
    >
      <div className="min-w-0 flex-1 space-y-1">
        <div className="flex flex-wrap items-center gap-2">
          <h2 className="truncate text-[15px] font-semibold text-slate-900 dark:text-white">{leadDisplayName(lead)}</h2>
          <StageBadge stage={lead.stage} />
        </div>
        <p className="truncate text-xs text-slate-500 dark:text-slate-400">{listContactLine(lead)}</p>
        <div className="flex flex-wrap items-center gap-x-3 gap-y-1 text-xs">
          <span className="font-medium text-slate-700 dark:text-slate-300">{p.programTitle}</span>
          {p.canSeeMoney && <span className="font-semibold tabular-nums text-slate-800 dark:text-slate-200">{moneyLine(lead)}</span>}
          {lead.travelDate && (
            <span className="inline-flex items-center gap-1 text-slate-500 dark:text-slate-400">
              <CalendarDays className="h-3.5 w-3.5" />
              {"Viaje: " + formatDate(lead.travelDate)}
            </span>
          )}
        </div>
        <TagChips tags={lead.tags.slice(0, 4)} />
      </div>
      <div className="flex flex-wrap items-center gap-2 md:justify-end">
        <QuickContactActions lead={lead} programTitle={p.programTitle} userName={p.userName} variant="compact" onUpdate={p.updateLead} />
        <SmallButton onClick={() => p.openProfile(lead.id)} icon={<UserRound className="h-3.5 w-3.5" />}>
          Perfil
        </SmallButton>
        <SmallButton onClick={() => p.openForm(lead.id)} icon={<Pencil className="h-3.5 w-3.5" />}>
          Editar
        </SmallButton>
        {!booked && lead.stage !== "perdido" && (
          <SmallButton tone="violet" onClick={() => p.confirm(lead.id)}>
            ✓ Confirmar reserva
          </SmallButton>
        )}
        {booked && p.hasDeparture && (
          <SmallButton onClick={() => p.copyPassengerLink(lead)} icon={<Link2 className="h-3.5 w-3.5" />}>
            Link pasajero
          </SmallButton>
        )}
      </div>
    </article>
  );
});

export function SalesScreen() {
  const crm = useCrm();
  const { snapshot, roleLeads, search, canSeeMoney, canEditPipeline, userName } = crm;
  const filters = crm.leadFilters;
  const { focusLeadId } = crm.leadDialogs;
  const titleOf = useProgramTitles(snapshot.tours);
  const leads = useMemo(() => filterLeads(roleLeads, search, filters), [roleLeads, search, filters]);
  const pipelineUsd = useMemo(() => openPipelineUsd(roleLeads), [roleLeads]);
  const departures = useMemo(() => new Set(snapshot.salidas.map((s) => s.id)), [snapshot.salidas]);
  const showBoard = crm.boardView && canEditPipeline;
  const [listShown, setListShown] = useState(LIST_PAGE);
  // In the list, a focus lead (a lead just created) is drawn even past the first page.
  const focusAt = !showBoard && focusLeadId ? leads.findIndex((l) => l.id === focusLeadId) : -1;
  const { visible: listed, limit: listLimit, moreLabel: listMore } = leadPage(leads, listShown, LIST_PAGE, focusAt >= 0 ? [focusLeadId] : []);

  const { changeStage, copyToClipboard, updateLead, setLeadFilters: setFilters, setFocusLead, openContactProfile, openContactForm } = crm;
  const clearFocus = useCallback(() => setFocusLead(""), [setFocusLead]);

  // "✓ Confirmar reserva" runs the board confirmation, the same as a drop on its column.
  const confirm = useCallback((leadId: string) => changeStage(leadId, "reserva_confirmada"), [changeStage]);
  const copyPassengerLink = useCallback(
    (lead: LeadRecord) => {
      if (lead.salidaId) void copyToClipboard(passengerLink(lead.salidaId), "Link pasajero copiado");
    },
    [copyToClipboard],
  );

  // The list brings the focus lead into view the way the board does, then clears the focus.
  useEffect(() => {
    if (focusAt < 0) return;
    const timer = window.setTimeout(() => {
      document.querySelector(`[data-lead-row="${CSS.escape(focusLeadId)}"]`)?.scrollIntoView({ block: "center", behavior: "smooth" });
      setListShown((n) => Math.max(n, focusAt + 1));
      clearFocus();
    }, 120);
    return () => window.clearTimeout(timer);
  }, [focusAt, focusLeadId, clearFocus]);

  // Leaving the section before the lead was brought into view ends the focus as well (with
  // no focus set this changes nothing): the board's and the list's timers stop with the
  // screen, and the clients list would otherwise keep drawing that lead past its first page.
  useEffect(() => clearFocus, [clearFocus]);

  const filterSet = Boolean(filters.stage || filters.origin || filters.from || filters.to);

  return (
    <div className="space-y-5 px-4 py-6 sm:px-8 sm:py-8" data-testid="sales-screen">
      <div className="flex flex-wrap items-end justify-between gap-3">
        <div>
          <h1 className="text-2xl font-semibold tracking-tight text-slate-900 dark:text-white">Ventas</h1>
          <p className="mt-0.5 text-sm text-slate-500 dark:text-slate-400" data-testid="sales-summary">
            {leads.length} consultas · <span className="font-semibold text-slate-700 dark:text-slate-200">{canSeeMoney ? formatMoney(pipelineUsd, "USD") : "—"}</span> en ventas
          </p>
        </div>
        <NewClientButton />
      </div>

      <div className="rounded-2xl border border-slate-200 bg-white p-3 shadow-sm dark:border-slate-800 dark:bg-slate-900" data-testid="sales-filters">
        <div className="flex flex-wrap items-end gap-2">
          <label className="w-full sm:w-44">
            <span className="sr-only">Etapa</span>
            <ChoiceSelect aria-label="Etapa" value={filters.stage} onChange={(e) => setFilters({ stage: e.target.value })} empty="Todas las etapas" options={PipelineStages.map((s) => ({ value: s.key, label: s.label }))} />
          </label>
          <label className="w-full sm:w-48">
            <span className="sr-only">Origen</span>
            <ChoiceSelect aria-label="Origen" value={filters.origin} onChange={(e) => setFilters({ origin: e.target.value })} empty="Todos los orígenes" options={leadOrigins} />
          </label>
          <label className="flex items-center gap-1.5 text-xs font-medium text-slate-500 dark:text-slate-400">
            Desde
            <input type="date" aria-label="Desde" className={`${inputClass} w-40`} value={filters.from} onChange={(e) => setFilters({ from: e.target.value })} />
          </label>
          <label className="flex items-center gap-1.5 text-xs font-medium text-slate-500 dark:text-slate-400">
            Hasta
            <input type="date" aria-label="Hasta" className={`${inputClass} w-40`} value={filters.to} onChange={(e) => setFilters({ to: e.target.value })} />
          </label>
          <div className="ml-auto flex items-center gap-2">
            <button
              type="button"
              onClick={() => setFilters({ stage: "", origin: "", from: "", to: "" })}
              className={`inline-flex items-center gap-1 rounded-lg px-2.5 py-2 text-xs font-semibold transition hover:bg-slate-100 dark:hover:bg-slate-800 ${
                filterSet ? "text-indigo-700 dark:text-indigo-300" : "text-slate-500 dark:text-slate-400"
              }`}
            >
              <X className="h-3.5 w-3.5" />
              Limpiar todo
            </button>
            {canEditPipeline && (
              <button
                type="button"
                data-testid="view-switch"
                onClick={() => crm.setBoardView(!crm.boardView)}
                className="inline-flex items-center gap-1.5 rounded-lg border border-slate-200 bg-slate-50 px-3 py-2 text-xs font-semibold text-slate-700 hover:bg-slate-100 dark:border-slate-700 dark:bg-slate-800 dark:text-slate-200 dark:hover:bg-slate-700"
              >
                {crm.boardView ? <LayoutList className="h-4 w-4" /> : <Kanban className="h-4 w-4" />}
                {crm.boardView ? "Vista Lista" : "Vista Kanban (Drag & Drop)"}
              </button>
            )}
          </div>
        </div>
        <div className="mt-2.5 flex flex-wrap gap-1.5 border-t border-slate-100 pt-2.5 dark:border-slate-800">
          {dateShortcuts.map((s) => (
            <button
              key={s.key}
              type="button"
              onClick={() => setFilters(dateShortcutRange(s.key, todayLima()))}
              className="rounded-full border border-slate-200 px-3 py-1 text-xs font-medium text-slate-600 transition hover:border-indigo-300 hover:bg-indigo-50 hover:text-indigo-700 dark:border-slate-700 dark:text-slate-300 dark:hover:border-indigo-400/50 dark:hover:bg-indigo-500/10 dark:hover:text-indigo-200"
            >
              {s.label}
            </button>
          ))}
        </div>
      </div>

      {showBoard ? (
        <PipelineBoard
          leads={leads}
          programTitle={titleOf}
          canSeeMoney={canSeeMoney}
          canEditPipeline={canEditPipeline}
          userName={userName}
          focusLeadId={focusLeadId}
          onFocusShown={clearFocus}
          changeStage={crm.changeStage}
          updateLead={updateLead}
          openProfile={openContactProfile}
          openForm={openContactForm}
        />
      ) : leads.length === 0 ? (
        <div className="rounded-2xl border border-dashed border-slate-300 bg-white/60 px-6 py-14 text-center text-sm text-slate-500 dark:border-slate-700 dark:bg-slate-900/40 dark:text-slate-400">
          No hay leads. Agrega uno con el botón de arriba.
        </div>
      ) : (
        <div className="space-y-2.5" data-testid="lead-list">
          {listed.map((lead) => (
            <ListCard
              key={lead.id}
              lead={lead}
              programTitle={titleOf(lead)}
              canSeeMoney={canSeeMoney}
              userName={userName}
              hasDeparture={Boolean(lead.salidaId && departures.has(lead.salidaId))}
              updateLead={updateLead}
              confirm={confirm}
              copyPassengerLink={copyPassengerLink}
              openProfile={openContactProfile}
              openForm={openContactForm}
            />
          ))}
          {listMore && <ShowMoreButton label={listMore} onClick={() => setListShown(listLimit + LIST_PAGE)} />}
        </div>
      )}

      <p className="text-center text-xs text-slate-400 dark:text-slate-500">{funnelLine()}</p>
    </div>
  );
}
