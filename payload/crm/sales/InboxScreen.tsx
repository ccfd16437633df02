// Section "Bandeja": the shared inbox. Counters of the period, the breakdowns, the demo's
// practice arrivals, the list of messages or new clients, and the selected entry's detail.
import { useCallback, useMemo, useRef, useState, type ReactNode } from "react";
import { Inbox, RotateCcw } from "lucide-react";
import { PipelineStages, fieldText, formatDate } from "../core";
import { useCrm, type Command } from "../core/app";
import { buildInboxBoard, type InboxBoard, type InboxClient } from "./inboxBoard";
import { InboxDetail } from "./InboxDetail";
import {
  channelChoices,
  chatWhen,
  inboxStageLabel,
  listedChats,
  listedClients,
  ownerChoices,
  ownerLabel,
  pendingCount,
  rangeLine,
  unassignedCount,
} from "./inboxList";
import { BreakdownTable, RotationEditor } from "./InboxPanels";
import { INBOX_PERIODS, NO_OWNER, defaultInboxFilters, inboxStats, isHandled, type InboxFilters, type InboxMode, type InboxState } from "./inboxStats";
import { leadPage } from "./paging";
import { ChoiceSelect, Chip, ShowMoreButton, SmallButton, inputClass } from "./salesUi";
import { isActiveSeller } from "./inboxRules";

/** List entries drawn at first; the rest follow on request. */
export const INBOX_PAGE = 50;
const STATES: InboxState[] = ["Pendientes", "Atendidos", "Todos"];
type Panel = "day" | "owner" | "rotation" | null;

const card = "rounded-2xl border border-slate-200 bg-white p-4 shadow-sm dark:border-slate-800 dark:bg-slate-900";

/** The section screen: the board of the signed-in role over the current snapshot. */
export function InboxScreen() {
  const crm = useCrm();
  const board = useMemo(() => buildInboxBoard(crm.snapshot, crm.roleLeads, crm.role, crm.team, crm.isDemo), [crm.snapshot, crm.roleLeads, crm.role, crm.team, crm.isDemo]);
  return <InboxView board={board} send={crm.sendBoardCommand} openTripFile={crm.openTripFile} />;
}

function Counter({ label, value, active, onClick }: { label: string; value: number; active: boolean; onClick: () => void }) {
  return (
    <button
      type="button"
      onClick={onClick}
      aria-pressed={active}
      className={`flex min-w-0 flex-col items-start rounded-xl border px-3 py-2 text-left transition ${
        active
          ? "border-indigo-500 bg-indigo-50 dark:border-indigo-400 dark:bg-indigo-500/15"
          : "border-slate-200 bg-white hover:border-indigo-300 dark:border-slate-700 dark:bg-slate-900 dark:hover:border-indigo-400/60"
      }`}
    >
      <span className="text-xl font-semibold tabular-nums text-slate-900 dark:text-white">{value}</span>
      <span className="text-xs font-medium text-slate-600 dark:text-slate-300">{label}</span>
    </button>
  );
}

function Entry({ selected, onClick, children }: { selected: boolean; onClick: () => void; children: ReactNode }) {
  return (
    <li>
      <button
        type="button"
        aria-current={selected ? "true" : undefined}
        onClick={onClick}
        className={`block w-full rounded-xl border px-3 py-2.5 text-left transition ${
          selected
            ? "border-indigo-500 bg-indigo-50 dark:border-indigo-400 dark:bg-indigo-500/15"
            : "border-slate-200 bg-white hover:border-indigo-300 dark:border-slate-700 dark:bg-slate-900 dark:hover:border-indigo-400/60"
        }`}
      >
        {children}
      </button>
    </li>
  );
}

export function InboxView({ board, send, openTripFile }: { board: InboxBoard; send: (command: Command) => void; openTripFile: (leadId: string) => void }) {
  const [filters, setFiltersState] = useState<InboxFilters>(() => defaultInboxFilters(board.day));
  const [panel, setPanel] = useState<Panel>(null);
  const [search, setSearchState] = useState("");
  const [chosen, setChosen] = useState("");
  const [shown, setShown] = useState(INBOX_PAGE);
  const [answers, setAnswers] = useState<Record<string, string>>({});
  const detail = useRef<HTMLDivElement>(null);

  // Every change of a filter or of the search clears the selection and the drawn page.
  const setFilters = useCallback((next: InboxFilters) => {
    setFiltersState(next);
    setChosen("");
    setShown(INBOX_PAGE);
  }, []);
  const patch = (over: Partial<InboxFilters>) => setFilters({ ...filters, ...over });
  const reset = (over: Partial<InboxFilters> = {}) => setFilters({ ...defaultInboxFilters(board.day), ...over });
  const setSearch = (text: string) => {
    setSearchState(text);
    setChosen("");
    setShown(INBOX_PAGE);
  };

  const stats = useMemo(() => inboxStats(board, filters), [board, filters]);
  const clientsById = useMemo(() => new Map(board.clients.map((c) => [c.id, c])), [board.clients]);
  const whatsapp = filters.mode === "WhatsApp";
  const chats = useMemo(() => (whatsapp ? listedChats(stats, filters, search, clientsById) : []), [whatsapp, stats, filters, search, clientsById]);
  const clients = useMemo(() => (whatsapp ? [] : listedClients(stats, filters, search)), [whatsapp, stats, filters, search]);
  const entries: { id: string }[] = whatsapp ? chats : clients;
  const selectedId = entries.some((e) => e.id === chosen) ? chosen : entries[0]?.id ?? "";
  const page = leadPage(entries, shown, INBOX_PAGE, [selectedId]);
  const selectedChat = whatsapp ? chats.find((c) => c.id === selectedId) : undefined;
  const selectedClient: InboxClient | undefined = whatsapp ? clientsById.get(fieldText(selectedChat?.leadId)) : clients.find((c) => c.id === selectedId);

  const choose = (id: string) => {
    setChosen(id);
    if (window.matchMedia?.("(max-width: 750px)").matches) requestAnimationFrame(() => detail.current?.scrollIntoView({ block: "start", behavior: "smooth" }));
  };
  const owner = (key: string) => ownerLabel(key, board);
  const ownerChoosable = (key: string) => key === NO_OWNER || board.team.some((m) => m.id === key) || board.clients.some((c) => c.owner === key);
  const rotationActive = board.rotation?.pool.some((id) => isActiveSeller(board, id)) ?? false;
  const unassigned = board.admin ? unassignedCount(board) : 0;
  const total = stats.total;
  const togglePanel = (p: Panel) => setPanel((current) => (current === p ? null : p));

  return (
    <div className="space-y-4 px-4 py-6 sm:px-8 sm:py-8" data-testid="inbox-screen">
      <div className="flex flex-wrap items-end justify-between gap-3">
        <h1 className="flex items-center gap-2 text-2xl font-semibold tracking-tight text-slate-900 dark:text-white">
          <Inbox className="h-6 w-6 text-indigo-600 dark:text-indigo-300" />
          Bandeja
        </h1>
        <div className="flex flex-wrap gap-2">
          {board.admin && unassigned > 0 && (
            <SmallButton tone="violet" onClick={() => reset({ period: "Todo", owner: NO_OWNER })}>
              {unassigned} sin asignar
            </SmallButton>
          )}
          <SmallButton onClick={() => reset({ period: "Todo" })}>{"Ver pendientes de todas las fechas · " + pendingCount(board)}</SmallButton>
        </div>
      </div>

      <section className={card + " space-y-3"} aria-label="Llegadas">
        <div className="flex flex-wrap items-center gap-1.5">
          {INBOX_PERIODS.map((p) => (
            <Chip key={p} active={filters.period === p} onClick={() => patch({ period: p })}>
              {p}
            </Chip>
          ))}
          <button
            type="button"
            onClick={() => {
              reset();
              setPanel(null);
            }}
            className="ml-auto inline-flex items-center gap-1 rounded-lg px-2.5 py-1.5 text-xs font-semibold text-slate-600 hover:bg-slate-100 dark:text-slate-300 dark:hover:bg-slate-800"
          >
            <RotateCcw className="h-3.5 w-3.5" />
            Restablecer
          </button>
        </div>
        <div className="flex flex-wrap items-end gap-2">
          {filters.period === "Elegir fechas" ? (
            <>
              <label className="flex items-center gap-1.5 text-xs font-medium text-slate-600 dark:text-slate-300">
                Desde
                <input type="date" aria-label="Desde" max={board.day} className={`${inputClass} w-40`} value={filters.from} onChange={(e) => patch({ from: e.target.value })} />
              </label>
              <label className="flex items-center gap-1.5 text-xs font-medium text-slate-600 dark:text-slate-300">
                Hasta
                <input type="date" aria-label="Hasta" max={board.day} className={`${inputClass} w-40`} value={filters.to} onChange={(e) => patch({ to: e.target.value })} />
              </label>
            </>
          ) : (
            <p className="text-sm font-medium text-slate-700 dark:text-slate-200" data-testid="inbox-range">
              {rangeLine(stats.from, stats.to)}
            </p>
          )}
          {board.admin && (
            <div className="flex w-full flex-wrap gap-2 sm:ml-auto sm:w-auto">
              <label className="w-full sm:w-52">
                <span className="sr-only">Responsable</span>
                <ChoiceSelect aria-label="Responsable" value={filters.owner} onChange={(e) => patch({ owner: e.target.value })} options={ownerChoices(board)} />
              </label>
              <label className="w-full sm:w-48">
                <span className="sr-only">Canal</span>
                <ChoiceSelect aria-label="Canal" value={filters.origin} onChange={(e) => patch({ origin: e.target.value })} empty="Todos los canales" options={channelChoices(board)} />
              </label>
            </div>
          )}
        </div>

        {stats.invalid ? (
          <p role="alert" className="rounded-xl bg-amber-50 px-3 py-2 text-sm font-medium text-amber-900 dark:bg-amber-500/10 dark:text-amber-100">
            Elige un intervalo hasta hoy. La fecha inicial debe ser anterior o igual a la final.
          </p>
        ) : (
          <>
            <div className="grid grid-cols-2 gap-2 sm:grid-cols-5" data-testid="inbox-counters">
              <Counter label="Altas CRM" value={total.leads} active={!whatsapp} onClick={() => patch({ mode: "Consultas CRM", stage: "" })} />
              <Counter label="Teléfonos únicos" value={total.phones.size} active={false} onClick={() => patch({ mode: "WhatsApp", state: "Todos" })} />
              <Counter label="Mensajes" value={total.total} active={whatsapp && filters.state === "Todos"} onClick={() => patch({ mode: "WhatsApp", state: "Todos" })} />
              <Counter label="Pendientes" value={total.pending} active={whatsapp && filters.state === "Pendientes"} onClick={() => patch({ mode: "WhatsApp", state: "Pendientes" })} />
              <Counter label="Atendidos" value={total.handled} active={whatsapp && filters.state === "Atendidos"} onClick={() => patch({ mode: "WhatsApp", state: "Atendidos" })} />
            </div>
            <p className="text-xs text-slate-500 dark:text-slate-400">
              Altas por fecha de registro. WhatsApp por fecha de llegada. Cada teléfono cuenta una vez en el periodo. El canal indica el origen de la ficha.
            </p>
          </>
        )}

        <div className="flex flex-wrap gap-2 border-t border-slate-100 pt-3 dark:border-slate-800">
          <Chip active={panel === "day"} onClick={() => togglePanel("day")}>
            Por día
          </Chip>
          {board.admin && (
            <Chip active={panel === "owner"} onClick={() => togglePanel("owner")}>
              Por vendedor
            </Chip>
          )}
          {board.admin && board.rotation && (
            <Chip active={panel === "rotation"} onClick={() => togglePanel("rotation")}>
              {"Reparto · " + (rotationActive ? "Activo" : "Manual")}
            </Chip>
          )}
        </div>
        {panel === "day" && (
          <BreakdownTable
            rows={stats.days}
            by="day"
            name={formatDate}
            canChoose={() => true}
            onChoose={(day) => {
              patch({ period: "Elegir fechas", from: day, to: day, state: "Todos", stage: "" });
              setPanel(null);
            }}
          />
        )}
        {panel === "owner" && (
          <BreakdownTable
            rows={stats.owners}
            by="owner"
            name={owner}
            canChoose={ownerChoosable}
            onChoose={(key) => {
              patch({ owner: key, state: "Todos", stage: "" });
              setPanel(null);
            }}
          />
        )}
        {panel === "rotation" && board.rotation && <RotationEditor key={board.rotation.version} board={board} send={send} />}
      </section>

      {board.admin && board.demo && (
        <section className={card + " flex flex-wrap items-center justify-between gap-2"} aria-label="Práctica con datos ficticios">
          <p className="text-sm font-medium text-slate-700 dark:text-slate-200">Práctica con datos ficticios</p>
          <SmallButton
            tone="violet"
            onClick={() => {
              reset();
              send({ kind: "simulate" });
            }}
          >
            Simular llegada
          </SmallButton>
        </section>
      )}

      <div className="grid gap-4 lg:grid-cols-[minmax(0,5fr)_minmax(0,6fr)]">
        <section className={card + " min-w-0 space-y-3"} aria-label="Lista de la bandeja">
          <div className="flex gap-1.5" role="tablist">
            {(["WhatsApp", "Consultas CRM"] as InboxMode[]).map((m) => (
              <button
                key={m}
                type="button"
                role="tab"
                aria-selected={filters.mode === m}
                onClick={() => patch({ mode: m })}
                className={`rounded-lg px-3 py-1.5 text-xs font-semibold transition ${
                  filters.mode === m ? "bg-slate-900 text-white dark:bg-white dark:text-slate-900" : "text-slate-600 hover:bg-slate-100 dark:text-slate-300 dark:hover:bg-slate-800"
                }`}
              >
                {m + " · " + (m === "WhatsApp" ? total.total : total.leads)}
              </button>
            ))}
          </div>
          <div className="flex flex-wrap gap-2">
            <input
              type="search"
              aria-label="Buscar en la bandeja"
              placeholder={whatsapp ? "Cliente, teléfono o mensaje" : "Cliente, destino o campaña"}
              className={`${inputClass} min-w-0 flex-1`}
              value={search}
              onChange={(e) => setSearch(e.target.value)}
            />
            {whatsapp ? (
              <label className="w-full sm:w-36">
                <span className="sr-only">Estado</span>
                <ChoiceSelect aria-label="Estado" value={filters.state} onChange={(e) => patch({ state: e.target.value as InboxState })} options={STATES} />
              </label>
            ) : (
              <label className="w-full sm:w-44">
                <span className="sr-only">Etapa</span>
                <ChoiceSelect
                  aria-label="Etapa"
                  value={filters.stage}
                  onChange={(e) => patch({ stage: e.target.value })}
                  empty="Todas las etapas"
                  options={PipelineStages.map((s) => ({ value: s.key, label: inboxStageLabel(s.key) }))}
                />
              </label>
            )}
          </div>
          <p className="text-xs font-medium text-slate-500 dark:text-slate-400" data-testid="inbox-count">
            {entries.length} en la lista
          </p>
          <ul className="space-y-2" data-testid="inbox-list">
            {whatsapp
              ? chats.slice(0, page.limit).map((c) => {
                  const lead = clientsById.get(fieldText(c.leadId));
                  return (
                    <Entry key={c.id} selected={c.id === selectedId} onClick={() => choose(c.id)}>
                      <span className="block truncate text-sm font-semibold text-slate-900 dark:text-white">{lead?.name || "+" + c.phone}</span>
                      <span className="block truncate text-sm text-slate-700 dark:text-slate-200">{c.message}</span>
                      <span className="block text-xs text-slate-600 dark:text-slate-300">
                        {chatWhen(c) + " · " + (isHandled(c) ? "Atendido" : "Pendiente")}
                        {board.admin && " · " + owner(lead?.owner ?? "")}
                      </span>
                    </Entry>
                  );
                })
              : clients.slice(0, page.limit).map((c) => (
                  <Entry key={c.id} selected={c.id === selectedId} onClick={() => choose(c.id)}>
                    <span className="block truncate text-sm font-semibold text-slate-900 dark:text-white">{c.name}</span>
                    <span className="block truncate text-sm text-slate-700 dark:text-slate-200">{c.route + " · " + c.origin}</span>
                    {c.acquisition?.source && <span className="block truncate text-xs text-slate-600 dark:text-slate-300">{c.acquisition.source + " · " + fieldText(c.acquisition.tag)}</span>}
                    <span className="block text-xs text-slate-600 dark:text-slate-300">
                      {formatDate(c.created) + " · " + inboxStageLabel(c.stage)}
                      {board.admin && " · " + owner(c.owner)}
                    </span>
                  </Entry>
                ))}
          </ul>
          {page.moreLabel && <ShowMoreButton size="sm" label={page.moreLabel} onClick={() => setShown(page.limit + INBOX_PAGE)} />}
        </section>

        <section ref={detail} className={card + " min-w-0 scroll-mt-4"} aria-label="Detalle">
          {selectedId ? (
            <InboxDetail
              board={board}
              client={selectedClient}
              chat={selectedChat}
              send={send}
              openTripFile={openTripFile}
              answers={answers}
              setAnswer={(id, text) => setAnswers((a) => ({ ...a, [id]: text }))}
              onResolved={() => setChosen("")}
            />
          ) : (
            <div className="space-y-2 py-6 text-center" data-testid="inbox-empty">
              <p className="text-sm font-semibold text-slate-900 dark:text-white">Sin resultados en esta vista</p>
              <p className="text-sm text-slate-500 dark:text-slate-400">Revisa el periodo, la búsqueda y el estado de la lista.</p>
              <SmallButton onClick={() => reset()}>Volver a hoy</SmallButton>
            </div>
          )}
        </section>
      </div>
    </div>
  );
}
