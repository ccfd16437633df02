// "Mi día": who to reach today. New leads nobody contacted yet, overdue follow-ups, bookings
// waiting for payment and the leads already contacted today, each with its contact buttons.
import { useState } from "react";
import { Plus } from "lucide-react";
import type { LeadRecord } from "../core";
import { formatMoney, now as clockNow, stageLabel } from "../core";
import type { CrmApi, UpdateLeadOptions } from "../core/app";
import { alertLabel, dayAlerts, dayCounters, paymentReceivedLead, type DayAlertGroup, type DayAlertId } from "./followUps";
import { leadPage } from "./paging";
import { QuickContactActions } from "./QuickContactActions";
import { ShowMoreButton, SmallButton } from "./salesUi";

/** Leads drawn at first in each group, like a board column; the group's count covers them all. */
export const FOLLOWUP_PAGE = 20;

export interface FollowUpPanelProps {
  /** The role's lead list. */
  leads: readonly LeadRecord[];
  /** Catalog program name by id; "—" when none. */
  programName: (tourId: string | undefined) => string;
  canSeeMoney: boolean;
  userName: string;
  role: string;
  updateLead: (lead: LeadRecord, options?: UpdateLeadOptions) => Promise<void>;
  changeStage: (leadId: string, target: string) => void;
  /** Opens the contact form for a new lead. */
  openNewLead: () => void;
  /** Opens the sales section, focused on the lead when one is given. */
  openSales: (leadId?: string) => void;
  openProfile: (leadId: string) => void;
}

/** The panel's props from the application state. */
export function followUpPanelProps(crm: CrmApi): FollowUpPanelProps {
  return {
    leads: crm.roleLeads,
    programName: crm.programName,
    canSeeMoney: crm.canSeeMoney,
    userName: crm.userName,
    role: crm.role,
    updateLead: crm.updateLead,
    changeStage: crm.changeStage,
    openNewLead: () => crm.openContactForm(),
    openSales: (leadId) => {
      crm.goToSection("ventas");
      if (leadId) crm.setFocusLead(leadId);
    },
    openProfile: crm.openContactProfile,
  };
}

const MOVES: Partial<Record<DayAlertId, { label: string; target: string }>> = {
  sin_contactar: { label: "→ Cotización", target: "cotizacion_enviada" },
  seguimiento_vencido: { label: "→ Seguimiento", target: "seguimiento" },
  por_cobrar: { label: "✓ Pago recibido", target: "pago_completado" },
};

/** "Martes, 10 De Marzo": weekday, day and month in words, every word capitalised. */
export function panelDate(now: Date): string {
  const text = new Intl.DateTimeFormat("es-PE", { weekday: "long", day: "numeric", month: "long" }).format(now);
  return text.replace(/\p{L}+/gu, (word) => word.charAt(0).toUpperCase() + word.slice(1));
}

/** "12 mar.": a follow-up's day and abbreviated month; a plain date is read at noon. */
export function followUpDay(value: string): string {
  const at = value.length <= 10 ? new Date(value + "T12:00:00") : new Date(value);
  return Number.isFinite(at.getTime()) ? new Intl.DateTimeFormat("es-PE", { day: "numeric", month: "short" }).format(at) : value;
}

export function greeting(userName: string, role: string): string {
  const first = userName.trim().split(/\s+/)[0] || "equipo";
  return "Hola " + first + (role === "ventas" ? ", esto es lo que toca hoy" : ", panorama del día");
}

function PanelCounter({ label, value }: { label: string; value: number }) {
  return (
    <div className="rounded-xl border border-slate-200 bg-white px-3 py-2 dark:border-slate-700 dark:bg-slate-900">
      <p className="text-xl font-semibold tabular-nums text-slate-900 dark:text-white">{value}</p>
      <p className="text-xs font-medium text-slate-600 dark:text-slate-300">{label}</p>
    </div>
  );
}

function GroupList({ group, p, now }: { group: DayAlertGroup; p: FollowUpPanelProps; now: Date }) {
  const move = MOVES[group.id];
  const [shown, setShown] = useState(FOLLOWUP_PAGE);
  const { visible, limit, moreLabel } = leadPage(group.leads, shown, FOLLOWUP_PAGE);
  const stageMove = (lead: LeadRecord, target: string) => {
    if (target === "pago_completado") void p.updateLead(paymentReceivedLead(lead, clockNow()), { immediateSync: true });
    else p.changeStage(lead.id, target);
  };
  return (
    <section className="space-y-2" data-testid={"followup-" + group.id} aria-label={group.title}>
      <div>
        <h3 className="flex items-center gap-2 text-sm font-semibold text-slate-900 dark:text-white">
          {group.title}
          <span className="rounded-full bg-slate-100 px-2 py-0.5 text-[11px] font-semibold text-slate-700 dark:bg-slate-800 dark:text-slate-200">{group.leads.length}</span>
        </h3>
        <p className="text-xs text-slate-500 dark:text-slate-400">{group.subtitle}</p>
      </div>
      <ul className="space-y-2">
        {visible.map((lead) => {
          const program = p.programName(lead.tourId);
          const badge = alertLabel(lead, now);
          const line = [lead.phone || lead.email || "Sin contacto", stageLabel(lead.stage), ...(program !== "—" ? [program] : [])].join(" · ");
          return (
            <li key={lead.id} data-followup-lead={lead.id} className="flex flex-col gap-2 rounded-xl border border-slate-200 bg-white p-3 dark:border-slate-700 dark:bg-slate-900 sm:flex-row sm:items-center">
              <div className="min-w-0 flex-1 space-y-0.5">
                <div className="flex flex-wrap items-center gap-2">
                  <button type="button" onClick={() => p.openProfile(lead.id)} className="truncate text-sm font-semibold text-slate-900 hover:underline dark:text-white">
                    {lead.name}
                  </button>
                  {badge && (
                    <span
                      className={`rounded-full px-2 py-0.5 text-[11px] font-semibold ${
                        badge === "Urgente +24h"
                          ? "bg-rose-100 text-rose-800 dark:bg-rose-500/15 dark:text-rose-200"
                          : "bg-amber-100 text-amber-900 dark:bg-amber-500/15 dark:text-amber-100"
                      }`}
                    >
                      {badge}
                    </span>
                  )}
                </div>
                <p className="truncate text-xs text-slate-500 dark:text-slate-400">{line}</p>
                <p className="flex flex-wrap gap-x-3 text-xs">
                  {group.id === "seguimiento_vencido" && lead.nextFollowUp && (
                    <span className="font-medium text-rose-700 dark:text-rose-300">{"Follow-up: " + followUpDay(lead.nextFollowUp)}</span>
                  )}
                  {p.canSeeMoney && lead.value > 0 && <span className="font-semibold tabular-nums text-slate-800 dark:text-slate-200">{formatMoney(lead.value, lead.currency)}</span>}
                  <button type="button" title="Ver en pipeline" onClick={() => p.openSales(lead.id)} className="font-semibold text-indigo-700 hover:underline dark:text-indigo-300">
                    Pipeline
                  </button>
                </p>
              </div>
              <div className="flex flex-wrap items-center gap-2">
                <QuickContactActions lead={lead} programTitle={program} userName={p.userName} variant="compact" onUpdate={p.updateLead} />
                {move && (
                  <SmallButton tone="violet" onClick={() => stageMove(lead, move.target)}>
                    {move.label}
                  </SmallButton>
                )}
              </div>
            </li>
          );
        })}
      </ul>
      {moreLabel && <ShowMoreButton size="sm" label={moreLabel} onClick={() => setShown(limit + FOLLOWUP_PAGE)} />}
    </section>
  );
}

export function FollowUpPanel(p: FollowUpPanelProps) {
  const now = clockNow();
  const groups = dayAlerts(p.leads, now);
  const counters = dayCounters(groups);
  return (
    <div className="space-y-4" data-testid="followup-panel">
      <div className="flex flex-wrap items-start justify-between gap-3">
        <div>
          <p className="text-xs font-semibold uppercase tracking-wide text-indigo-600 dark:text-indigo-300">Mi día</p>
          <p className="text-lg font-semibold text-slate-900 dark:text-white">{panelDate(now)}</p>
          <p className="text-sm text-slate-600 dark:text-slate-300">{greeting(p.userName, p.role)}</p>
        </div>
        <SmallButton tone="primary" onClick={() => p.openNewLead()} icon={<Plus className="h-3.5 w-3.5" />}>
          Lead rápido
        </SmallButton>
      </div>
      <div className="grid grid-cols-2 gap-2 sm:grid-cols-4" data-testid="followup-counters">
        <PanelCounter label="Por hacer" value={counters.todo} />
        <PanelCounter label="Sin contactar" value={counters.uncontacted} />
        <PanelCounter label="Vencidos" value={counters.overdue} />
        <PanelCounter label="Por cobrar" value={counters.toCollect} />
      </div>
      {counters.todo === 0 && (
        <div className="space-y-2 rounded-xl border border-dashed border-slate-300 px-4 py-5 text-center dark:border-slate-700">
          <p className="text-sm font-semibold text-slate-900 dark:text-white">Nada pendiente ahora</p>
          <p className="text-sm text-slate-500 dark:text-slate-400">No hay leads nuevos sin contactar ni seguimientos vencidos.</p>
          <div className="flex justify-center gap-2">
            <SmallButton onClick={() => p.openNewLead()}>+ Lead rápido</SmallButton>
            <SmallButton onClick={() => p.openSales()}>Ver pipeline</SmallButton>
          </div>
        </div>
      )}
      {groups
        .filter((g) => g.leads.length > 0)
        .map((g) => (
          <GroupList key={g.id} group={g} p={p} now={now} />
        ))}
      <SmallButton onClick={() => p.openSales()}>Abrir pipeline completo</SmallButton>
    </div>
  );
}
