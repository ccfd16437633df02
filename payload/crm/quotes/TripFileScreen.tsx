// Section "Expedientes": the list of trip files, or one lead's trip file with its header,
// figures, tabs and status line.
import { useCallback, useEffect, useRef, useState } from "react";
import { ArrowLeft } from "lucide-react";
import type { LeadRecord } from "../core";
import { fileReference, isBooked, todayLima } from "../core";
import { useCrm } from "../core/app";
import { PlanTab } from "./PlanTab";
import { TripFileList } from "./TripFileList";
import { tripTabPanels, type TripTabProps } from "./tripTabPanels";
import type { TripAction } from "./tripActionTypes";
import { canQuote, type QuoteAction } from "./quoteAction";
import { AGENCY_NAME } from "./documentTexts";
import { QUOTE_QUESTIONS } from "./quoteEditing";
import { quoteStateLabel } from "./quoteStatus";
import { paymentLabel, programChangedSinceEnquiry, reservationLabel, tripFileTabs, initialTripTab, tripTabContent, type TripTab } from "./tripFileView";
import { LEAD_NOT_FOUND, tripActionReport } from "./tripMessages";
import { sellsTrips } from "./tripRoles";


/** Key under which the trip file marks a draft being edited. */
const DRAFT_KEY = "trip-file";

export function TripFilesSection() {
  const { tripFile } = useCrm();
  if (!tripFile || tripFile.leadId === "new") return <TripFileList />;
  return <TripFileScreen key={`${tripFile.leadId}|${tripFile.tab ?? ""}`} leadId={tripFile.leadId} tab={tripFile.tab} />;
}

interface Status {
  text: string;
  ok: boolean;
}

function Figure({ label, value }: { label: string; value: string }) {
  return (
    <div className="min-w-0 rounded-lg border border-slate-200 bg-white px-2.5 py-2 sm:px-3 dark:border-slate-700/80 dark:bg-slate-900">
      <dt className="truncate text-[11px] font-semibold uppercase tracking-[0.08em] text-slate-600 dark:text-slate-400">{label}</dt>
      <dd className="break-words text-sm font-semibold text-slate-900 dark:text-white">{value}</dd>
    </div>
  );
}

export function TripFileScreen({ leadId, tab: requestedTab }: { leadId: string; tab?: string }) {
  const crm = useCrm();
  const { snapshot, roleLeads, role, markDraftEditing, closeTripFile } = crm;
  const lead: LeadRecord | undefined = roleLeads.find((l) => l.id === leadId);
  const [tab, setTab] = useState(() => initialTripTab(role, requestedTab));
  const [status, setStatus] = useState<Status | null>(null);
  const [editing, setEditing] = useState(false);
  // Only the first view of the Plan tab may open straight in the editor.
  const [switched, setSwitched] = useState(false);
  const [clientView, setClientView] = useState(false);
  const root = useRef<HTMLDivElement>(null);
  const today = todayLima();

  useEffect(() => {
    markDraftEditing(DRAFT_KEY, editing);
    if (!editing) return;
    const ask = (e: BeforeUnloadEvent) => {
      e.preventDefault();
      e.returnValue = "";
    };
    window.addEventListener("beforeunload", ask);
    return () => window.removeEventListener("beforeunload", ask);
  }, [editing, markDraftEditing]);
  useEffect(() => () => markDraftEditing(DRAFT_KEY, false), [markDraftEditing]);

  const mayLeaveDraft = () => !editing || window.confirm(QUOTE_QUESTIONS.discardChanges);

  const leave = useCallback(() => {
    setEditing(false);
    markDraftEditing(DRAFT_KEY, false);
    closeTripFile();
  }, [closeTripFile, markDraftEditing]);

  const report = useCallback((text: string, ok: boolean) => {
    setStatus({ text, ok });
    if (ok) root.current?.scrollIntoView?.({ block: "start" });
  }, []);

  const send = useCallback((action: QuoteAction | TripAction) => crm.sendTripAction(leadId, { ...action }), [crm, leadId]);

  if (!lead) {
    return (
      <div className="mx-auto max-w-5xl px-4 py-6 sm:px-8 sm:py-8">
        <BackButton onClick={closeTripFile} />
        <h1 className="mt-4 text-2xl font-semibold tracking-tight text-slate-900 dark:text-white">Expedientes</h1>
        <p className="mt-2 text-sm text-slate-600 dark:text-slate-400">{LEAD_NOT_FOUND}</p>
      </div>
    );
  }

  const tabs = tripFileTabs(role, lead);
  const content = tripTabContent(tab, role, lead);
  const sellers = sellsTrips(role);
  const mayQuote = canQuote(role, lead);

  function switchTab(next: string) {
    if (next === tab || !mayLeaveDraft()) return;
    setEditing(false);
    setSwitched(true);
    setClientView(false);
    setTab(next);
  }

  return (
    <div ref={root} id="trip-file" data-editing={editing ? "true" : undefined} className="mx-auto max-w-5xl scroll-mt-4 px-4 py-6 sm:px-8 sm:py-8" data-testid="trip-file">
      {clientView ? (
        <header className="flex flex-wrap items-center justify-between gap-3">
          <h1 className="text-2xl font-semibold tracking-tight text-slate-900 dark:text-white">{`${AGENCY_NAME} · ${lead.name}`}</h1>
          <button
            type="button"
            onClick={() => setClientView(false)}
            className="rounded-lg border border-slate-300 bg-white px-3 py-2 text-sm font-semibold text-slate-800 hover:bg-slate-50 dark:border-slate-700 dark:bg-slate-900 dark:text-slate-100 dark:hover:bg-slate-800"
          >
            Volver al expediente
          </button>
        </header>
      ) : (
        <header className="space-y-3">
          <BackButton onClick={() => mayLeaveDraft() && leave()} />
          <div className="flex flex-wrap items-end justify-between gap-3">
            <div className="min-w-0">
              <p className="text-xs font-medium text-slate-600 dark:text-slate-400">{`${fileReference(lead)} · ${lead.origin || "—"}`}</p>
              <h1 className="truncate text-2xl font-semibold tracking-tight text-slate-900 dark:text-white">{lead.name}</h1>
            </div>
            {isBooked(lead) && (
              <button
                type="button"
                onClick={() => {
                  if (!mayLeaveDraft()) return;
                  leave();
                  crm.goToSection("servicios");
                  crm.setServicesScope(lead.id);
                }}
                className="rounded-lg border border-slate-300 bg-white px-3 py-2 text-sm font-semibold text-slate-800 hover:bg-slate-50 dark:border-slate-700 dark:bg-slate-900 dark:text-slate-100 dark:hover:bg-slate-800"
              >
                Servicios del viaje
              </button>
            )}
          </div>
          {sellers && lead.acquisition && (
            <p className="text-sm text-slate-700 dark:text-slate-300">{`Campaña · ${lead.acquisition.source} / ${lead.acquisition.tag}`}</p>
          )}
          {sellers && programChangedSinceEnquiry(lead, snapshot.tours, mayQuote) && (
            <p role="alert" className="rounded-lg border border-amber-300 bg-amber-50 px-3 py-2 text-sm text-amber-900 dark:border-amber-500/40 dark:bg-amber-500/10 dark:text-amber-200">
              El programa cambió desde la consulta. Revisa las condiciones originales en las notas antes de cotizar.
            </p>
          )}
          <dl className="grid grid-cols-3 gap-2" data-testid="trip-figures">
            {role !== "operaciones" && <Figure label="Cotización" value={quoteStateLabel(lead, today)} />}
            <Figure label="Reserva" value={reservationLabel(lead)} />
            {role !== "operaciones" && <Figure label="Pago" value={paymentLabel(lead, snapshot.pagos)} />}
          </dl>
        </header>
      )}

      {status && !clientView && (
        <div role="status" data-testid="trip-status" className="mt-4">
          <button
            type="button"
            onClick={() => setStatus(null)}
            className={`block w-full rounded-lg border px-3 py-2 text-left text-sm font-medium ${
              status.ok
                ? "border-emerald-300 bg-emerald-50 text-emerald-900 dark:border-emerald-500/40 dark:bg-emerald-500/10 dark:text-emerald-200"
                : "border-red-300 bg-red-50 text-red-900 dark:border-red-500/40 dark:bg-red-500/10 dark:text-red-200"
            }`}
          >
            {status.text + " ×"}
          </button>
        </div>
      )}

      <div role="tablist" aria-label="Secciones del expediente" className="mt-5 flex gap-1 overflow-x-auto border-b border-slate-200 dark:border-slate-800">
        {tabs.map((t) => (
          <button
            key={t}
            type="button"
            role="tab"
            id={`trip-tab-${t}`}
            aria-selected={t === tab}
            aria-controls="trip-tab-panel"
            onClick={() => switchTab(t)}
            className={`-mb-px shrink-0 whitespace-nowrap border-b-2 px-3 py-2 text-sm font-semibold transition ${
              t === tab
                ? "border-indigo-600 text-indigo-700 dark:border-indigo-400 dark:text-indigo-300"
                : "border-transparent text-slate-600 hover:text-slate-900 dark:text-slate-400 dark:hover:text-slate-100"
            }`}
          >
            {t}
          </button>
        ))}
      </div>

      <div id="trip-tab-panel" role="tabpanel" aria-label={content ?? tab} className="mt-5" data-tab={content ?? ""}>
        {content === "Plan" ? (
          <PlanTab
            lead={lead}
            role={role}
            programs={snapshot.tours}
            today={today}
            canSeeMoney={crm.canSeeMoney}
            startInEditor={requestedTab === undefined && !switched}
            send={send}
            report={report}
            onEditing={setEditing}
            onLeave={leave}
            clientView={clientView}
            onClientView={() => setClientView(true)}
            onShare={() => switchTab("Notificaciones")}
          />
        ) : content ? (
          <TabPanel
            content={content}
            lead={lead}
            role={role}
            today={today}
            send={(action) => {
              const failure = crm.sendTripAction(leadId, action);
              const { text, ok } = tripActionReport(action.kind, failure);
              report(text, ok);
              if (ok && (action.kind === "quote" || action.kind === "book")) switchTab("Plan");
              return failure;
            }}
            report={report}
            switchTab={switchTab}
          />
        ) : null}
      </div>
    </div>
  );
}

function TabPanel({ content, ...props }: TripTabProps & { content: TripTab }) {
  const Panel = tripTabPanels[content];
  if (!Panel) return <h2 className="text-lg font-semibold text-slate-900 dark:text-white">{content}</h2>;
  return <Panel {...props} />;
}

function BackButton({ onClick }: { onClick: () => void }) {
  return (
    <button
      type="button"
      onClick={onClick}
      className="inline-flex items-center gap-1.5 rounded-lg px-2 py-1 text-sm font-semibold text-slate-700 hover:bg-slate-100 dark:text-slate-300 dark:hover:bg-slate-800"
    >
      <ArrowLeft className="h-4 w-4" aria-hidden="true" />
      Expedientes
    </button>
  );
}
