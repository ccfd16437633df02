// Section "Mi día": where every role lands after signing in. A work list, drawn with the first
// frame: what needs attention today, three counters and two short columns. The block
// "Actividad y métricas" below it is closed at first; its content is late code.
import { useMemo, useState, type ComponentType, type ReactNode } from "react";
import {
  BedDouble,
  CalendarClock,
  ChevronDown,
  ChevronRight,
  FilePlus2,
  FolderOpen,
  Inbox,
  ListChecks,
  Package,
  Plane,
  Plus,
  Sparkles,
  Ticket,
  UserPlus,
  Wallet,
} from "lucide-react";
import type { LeadRecord, PagoRecord, SalidaRecord } from "./index";
import {
  attentionList,
  dayMonthLabel,
  dayOf,
  fieldText,
  followUpBadge,
  followUpLine,
  formatMoney,
  homeCounters,
  homeLists,
  homeRole,
  leftColumn,
  todayLima,
  type AttentionEntry,
  type HomeSources,
  type HomeTarget,
} from "./index";
import { useCrm } from "./app/state/CrmContext";
import type { SectionKey } from "./app/accounts/roles";
import { initials } from "./app/accounts/roles";
import { paidCents } from "../quotes/payments";
import { pendingNotices } from "../quotes/tripNotices";
import { documentWarnings } from "../operations/passengers";

/** The rules of other areas that the lists read. */
export const homeSources: HomeSources = {
  paidCents: (lead: LeadRecord, movements: readonly PagoRecord[]) => paidCents(lead, movements),
  pendingNotices,
  documentWarnings,
};

const TINTS = [
  "bg-indigo-100 text-indigo-800 dark:bg-indigo-500/20 dark:text-indigo-200",
  "bg-emerald-100 text-emerald-800 dark:bg-emerald-500/20 dark:text-emerald-200",
  "bg-amber-100 text-amber-800 dark:bg-amber-500/20 dark:text-amber-200",
  "bg-sky-100 text-sky-800 dark:bg-sky-500/20 dark:text-sky-200",
];

const SERVICE_ICONS: Record<string, ComponentType<{ className?: string }>> = { Tour: Ticket, Hotel: BedDouble, Vuelo: Plane, Paquete: Package };

const card = "rounded-2xl border border-slate-200 bg-white shadow-sm dark:border-slate-800 dark:bg-slate-900";
const headerButton =
  "inline-flex items-center gap-1.5 rounded-lg px-3 py-2 text-sm font-semibold transition focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-indigo-400";

function Badge({ children, late, tone = "neutral" }: { children: ReactNode; late?: boolean; tone?: "neutral" | "today" }) {
  const look = late
    ? "bg-rose-100 text-rose-800 dark:bg-rose-500/15 dark:text-rose-200"
    : tone === "today"
      ? "bg-indigo-100 text-indigo-800 dark:bg-indigo-500/15 dark:text-indigo-200"
      : "bg-slate-100 text-slate-700 dark:bg-slate-800 dark:text-slate-300";
  return <span data-part="badge" className={`shrink-0 whitespace-nowrap rounded-full px-2 py-0.5 text-[11px] font-semibold tabular-nums ${look}`}>{children}</span>;
}

function SeeAll({ onClick, label = "Ver todo" }: { onClick: () => void; label?: string }) {
  return (
    <button type="button" onClick={onClick} className="inline-flex items-center gap-0.5 rounded-md px-1.5 py-1 text-xs font-semibold text-indigo-700 hover:bg-indigo-50 dark:text-indigo-300 dark:hover:bg-indigo-500/10">
      {label}
      <ChevronRight className="h-3.5 w-3.5" />
    </button>
  );
}

function Row({ onClick, children, testId }: { onClick: () => void; children: ReactNode; testId?: string }) {
  return (
    <li>
      <button
        type="button"
        onClick={onClick}
        data-testid={testId}
        className="flex w-full items-center gap-3 rounded-xl px-3 py-2.5 text-left transition hover:bg-slate-50 focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-indigo-400 dark:hover:bg-slate-800/60"
      >
        {children}
      </button>
    </li>
  );
}

function EntryText({ title, subtitle }: { title: string; subtitle: string }) {
  return (
    <span className="min-w-0 flex-1">
      <span data-part="title" className="block truncate text-sm font-semibold text-slate-900 dark:text-slate-100">{title}</span>
      <span data-part="subtitle" className="block truncate text-xs text-slate-500 dark:text-slate-400">{subtitle}</span>
    </span>
  );
}

function entryIcon(entry: AttentionEntry): ComponentType<{ className?: string }> {
  const kind = entry.key.split("-")[0];
  return ({ messages: Inbox, document: ListChecks, cost: Wallet, notice: CalendarClock, quote: FilePlus2, follow: CalendarClock, service: Package, balance: Wallet, upcoming: Plane } as Record<string, ComponentType<{ className?: string }>>)[kind] ?? ChevronRight;
}

export interface HomeScreenProps {
  /** The content of "Actividad y métricas" (late code). */
  activity?: ComponentType;
  /** The departure form, opened by "Nueva salida" for a new departure (late code). */
  departureForm?: ComponentType<{ salida: SalidaRecord | null; onClose: () => void }>;
}

export function HomeScreen({ activity: Activity, departureForm: DepartureForm }: HomeScreenProps) {
  const crm = useCrm();
  const { snapshot, roleLeads, role, canLoadSampleData } = crm;
  const today = todayLima();
  const lists = useMemo(() => homeLists(snapshot, roleLeads, role, today, homeSources), [snapshot, roleLeads, role, today]);
  const attention = attentionList(lists, role, today, canLoadSampleData);
  const counters = homeCounters(lists, role);
  const left = leftColumn(role);
  const who = homeRole(role);
  const [open, setOpen] = useState(false);
  const [newDeparture, setNewDeparture] = useState(false);

  const go = (section: string) => crm.goToSection(section as SectionKey);
  const follow = (target: HomeTarget) => ("section" in target ? go(target.section) : crm.openTripFile(target.trip, target.tab));
  const leadName = (id: string) => fieldText(snapshot.leads.find((l) => l.id === id)?.name);

  return (
    <div className="mx-auto max-w-7xl space-y-5 px-4 py-6 sm:px-8 sm:py-8" data-testid="home-screen">
      <div className="flex flex-wrap items-center justify-between gap-3">
        <h1 className="text-2xl font-semibold tracking-tight text-slate-900 dark:text-white">Mi día</h1>
        <div className="flex flex-wrap gap-2">
          {who.sales ? (
            <>
              <button type="button" onClick={() => crm.openContactForm()} className={`${headerButton} border border-slate-200 bg-white text-slate-700 hover:bg-slate-50 dark:border-slate-700 dark:bg-slate-800 dark:text-slate-200 dark:hover:bg-slate-700`}>
                <UserPlus className="h-4 w-4" />
                Nuevo cliente
              </button>
              <button type="button" onClick={() => crm.openTripFile("new")} className={`${headerButton} bg-indigo-600 text-white hover:bg-indigo-700 dark:bg-indigo-600 dark:hover:bg-indigo-500`}>
                <Plus className="h-4 w-4" />
                Nueva cotización
              </button>
            </>
          ) : who.ops ? (
            <button type="button" onClick={() => (DepartureForm ? setNewDeparture(true) : go("operaciones"))} className={`${headerButton} bg-indigo-600 text-white hover:bg-indigo-700 dark:bg-indigo-600 dark:hover:bg-indigo-500`}>
              <Plus className="h-4 w-4" />
              Nueva salida
            </button>
          ) : (
            <button type="button" onClick={() => go("finanzas")} className={`${headerButton} bg-indigo-600 text-white hover:bg-indigo-700 dark:bg-indigo-600 dark:hover:bg-indigo-500`}>
              <Wallet className="h-4 w-4" />
              Ver cobros
            </button>
          )}
        </div>
      </div>

      <section className={`${card} p-2 sm:p-3`} aria-labelledby="home-attention" data-testid="home-attention">
        <div className="flex items-center justify-between gap-2 px-3 pb-1 pt-2">
          <h2 id="home-attention" className="text-sm font-semibold text-slate-900 dark:text-white">
            {attention.heading}
          </h2>
          <button type="button" onClick={() => go("expedientes")} className="inline-flex items-center gap-1 rounded-md px-2 py-1 text-xs font-semibold text-indigo-700 hover:bg-indigo-50 dark:text-indigo-300 dark:hover:bg-indigo-500/10">
            <FolderOpen className="h-3.5 w-3.5" />
            Expedientes
          </button>
        </div>
        {attention.entries.length > 0 && (
          <ul className="divide-y divide-slate-100 dark:divide-slate-800/80">
            {attention.entries.map((entry) => {
              const Icon = entryIcon(entry);
              return (
                <Row key={entry.key} onClick={() => follow(entry.target)} testId="attention-entry">
                  <span className="flex h-8 w-8 shrink-0 items-center justify-center rounded-lg bg-slate-100 text-slate-500 dark:bg-slate-800 dark:text-slate-400">
                    <Icon className="h-4 w-4" />
                  </span>
                  <EntryText title={entry.title} subtitle={entry.subtitle} />
                  <Badge late={entry.late} tone={entry.badge === "Hoy" ? "today" : "neutral"}>
                    {entry.badge}
                  </Badge>
                </Row>
              );
            })}
          </ul>
        )}
        {attention.end === "sample" && (
          <div className="px-3 pb-2 pt-1">
            <button type="button" onClick={crm.loadSampleData} className={`${headerButton} border border-violet-200 bg-violet-50 text-violet-800 hover:bg-violet-100 dark:border-violet-500/40 dark:bg-violet-500/10 dark:text-violet-200 dark:hover:bg-violet-500/20`}>
              <Sparkles className="h-4 w-4" />
              Cargar ejemplos
            </button>
          </div>
        )}
        {attention.end === "empty" && <p className="px-3 pb-3 pt-1 text-sm text-slate-500 dark:text-slate-400">Sin pendientes para hoy.</p>}
      </section>

      <div className="grid grid-cols-3 gap-2 sm:gap-4" data-testid="home-counters">
        {counters.map((c) => (
          <button
            key={c.label}
            type="button"
            onClick={() => go(c.section)}
            className={`${card} flex flex-col items-start gap-1 p-3 text-left transition hover:border-indigo-300 hover:shadow-md sm:p-4 dark:hover:border-indigo-500/50`}
          >
            <span data-part="count" className="text-2xl font-semibold tabular-nums text-slate-900 sm:text-3xl dark:text-white">{c.count}</span>
            <span data-part="label" className="text-xs font-medium leading-tight text-slate-600 dark:text-slate-400">{c.label}</span>
          </button>
        ))}
      </div>

      <div className="grid gap-4 lg:grid-cols-2">
        <section className={`${card} p-2 sm:p-3`} aria-labelledby="home-left" data-testid="home-left">
          <div className="flex items-center justify-between px-3 pb-1 pt-2">
            <h2 id="home-left" className="text-sm font-semibold text-slate-900 dark:text-white">
              {left.heading}
            </h2>
            <SeeAll onClick={() => go(left.section)} />
          </div>
          <ul>
            {left.kind === "followUps" &&
              lists.followUps.slice(0, 5).map((lead, i) => {
                const badge = followUpBadge(lead, today);
                return (
                  <Row key={lead.id} onClick={() => crm.openTripFile(lead.id)}>
                    <span className={`flex h-8 w-8 shrink-0 items-center justify-center rounded-full text-xs font-semibold ${TINTS[i % 4]}`}>{initials(fieldText(lead.name)) || "?"}</span>
                    <EntryText title={fieldText(lead.name)} subtitle={followUpLine(lead, snapshot.tours)} />
                    <Badge late={badge.late} tone={badge.text === "Hoy" ? "today" : "neutral"}>
                      {badge.text}
                    </Badge>
                  </Row>
                );
              })}
            {left.kind === "upcoming" &&
              lists.upcoming.slice(0, 5).map((u) => (
                <Row key={u.id} onClick={() => go(who.main)}>
                  <EntryText title={u.title} subtitle={u.subtitle} />
                  <Badge>{dayMonthLabel(u.date)}</Badge>
                </Row>
              ))}
            {left.kind === "balances" &&
              lists.balances.slice(0, 5).map((b) => (
                <Row key={b.leadId} onClick={() => crm.openTripFile(b.leadId)}>
                  <EntryText title={b.concept} subtitle={b.status} />
                  <span className="shrink-0 text-sm font-semibold tabular-nums text-slate-800 dark:text-slate-200">{formatMoney(b.amount, b.currency)}</span>
                </Row>
              ))}
          </ul>
          {(left.kind === "followUps" ? lists.followUps : left.kind === "upcoming" ? lists.upcoming : lists.balances).length === 0 && (
            <p className="px-3 pb-3 pt-1 text-sm text-slate-500 dark:text-slate-400">{left.empty}</p>
          )}
        </section>

        <section className={`${card} p-2 sm:p-3`} aria-labelledby="home-right" data-testid="home-right">
          <div className="flex items-center justify-between px-3 pb-1 pt-2">
            <h2 id="home-right" className="text-sm font-semibold text-slate-900 dark:text-white">
              Servicios pendientes
            </h2>
            <SeeAll onClick={() => go("servicios")} />
          </div>
          <ul>
            {lists.servicesToConfirm.slice(0, 5).map((s) => {
              const Icon = SERVICE_ICONS[s.tipo] ?? Package;
              return (
                <Row key={s.id} onClick={() => crm.openTripFile(s.leadId)}>
                  <span className="flex h-8 w-8 shrink-0 items-center justify-center rounded-lg bg-sky-50 text-sky-700 dark:bg-sky-500/10 dark:text-sky-300" title={s.tipo}>
                    <Icon className="h-4 w-4" />
                  </span>
                  <EntryText title={fieldText(s.detalle)} subtitle={leadName(s.leadId)} />
                  <Badge>{dayMonthLabel(dayOf(s.inicio))}</Badge>
                </Row>
              );
            })}
          </ul>
          {lists.servicesToConfirm.length === 0 && <p className="px-3 pb-3 pt-1 text-sm text-slate-500 dark:text-slate-400">No hay servicios por confirmar.</p>}
        </section>
      </div>

      <section className={card} data-testid="home-activity">
        <button
          type="button"
          aria-expanded={open}
          aria-controls="home-activity-body"
          onClick={() => setOpen(!open)}
          className="flex w-full items-center justify-between gap-2 rounded-2xl px-5 py-4 text-left text-sm font-semibold text-slate-900 hover:bg-slate-50 dark:text-white dark:hover:bg-slate-800/50"
        >
          Actividad y métricas
          <ChevronDown className={`h-4 w-4 text-slate-400 ${open ? "rotate-180" : ""}`} />
        </button>
        {open && Activity && (
          <div id="home-activity-body" className="border-t border-slate-100 dark:border-slate-800">
            <Activity />
          </div>
        )}
      </section>
      {newDeparture && DepartureForm && <DepartureForm salida={null} onClose={() => setNewDeparture(false)} />}
    </div>
  );
}

