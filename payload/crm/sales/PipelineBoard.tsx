// The drag-and-drop pipeline: one column per funnel stage and a narrower lost column.
import { memo, useEffect, useMemo, useState } from "react";
import { DragDropContext, Draggable, Droppable, type DragStart, type DragUpdate, type DropResult, type ResponderProvided } from "@hello-pangea/dnd";
import { ChevronDown, ChevronUp, Pencil, UserRound } from "lucide-react";
import type { LeadRecord, StageKey } from "../core";
import { formatMoney, funnelStages, isWonStage, stageInfo } from "../core";
import type { UpdateLeadOptions } from "../core/app";
import { LeadActionsPanel } from "./LeadActionsPanel";
import { leadDisplayName } from "./leadFilters";
import { QuickContactActions } from "./QuickContactActions";
import { StageButtons } from "./StageButtons";
import { leadPage } from "./paging";
import { ShowMoreButton, SmallButton, TagChips } from "./salesUi";

export interface PipelineBoardProps {
  leads: LeadRecord[];
  programTitle: (lead: LeadRecord) => string;
  canSeeMoney: boolean;
  canEditPipeline: boolean;
  userName: string;
  /** Lead to open and scroll to once it is shown; "" for none. */
  focusLeadId: string;
  onFocusShown: () => void;
  changeStage: (leadId: string, target: string) => void;
  updateLead: (lead: LeadRecord, options?: UpdateLeadOptions) => Promise<void>;
  openProfile: (leadId: string) => void;
  openForm: (leadId: string) => void;
}

const LOST: StageKey = "perdido";
/** Cards drawn per column at first; the rest follow on request, so a large agency opens fast. */
export const BOARD_PAGE = 20;
/** What a screen reader says on a card's name, instead of the drag library's English text. */
const DRAG_INSTRUCTIONS =
  "Enter abre la tarjeta. Para moverla de columna pulsa Espacio, usa las flechas y pulsa Espacio otra vez para soltarla; Escape cancela.";
const isNarrow = () => typeof window !== "undefined" && window.matchMedia("(max-width: 640px)").matches;

/** The line under the name: origin · phone, else e-mail, else "sin contacto". */
export function originContactLine(lead: LeadRecord): string {
  return (lead.origin || "—") + " · " + (lead.phone || lead.email || "sin contacto");
}

export function moneyLine(lead: LeadRecord): string {
  return formatMoney(Number(lead.value) || 0, lead.currency) + " · " + (Number(lead.numPassengers) || 0) + " pax";
}

interface CardProps {
  lead: LeadRecord;
  index: number;
  open: boolean;
  lost: boolean;
  programTitle: string;
  canSeeMoney: boolean;
  canEditPipeline: boolean;
  userName: string;
  toggle: (leadId: string) => void;
  collapse: () => void;
  changeStage: PipelineBoardProps["changeStage"];
  updateLead: PipelineBoardProps["updateLead"];
  openProfile: PipelineBoardProps["openProfile"];
  openForm: PipelineBoardProps["openForm"];
}

const LeadCard = memo(function LeadCard(p: CardProps) {
  const { lead, open, lost } = p;
  const won = isWonStage(lead.stage);
  const dragDisabled = open && isNarrow();
  const stageButtons = (variant: "compact" | "full", onMoved?: () => void) => (
    <StageButtons
      lead={lead}
      programTitle={p.programTitle}
      userName={p.userName}
      canEdit={p.canEditPipeline}
      variant={variant}
      changeStage={p.changeStage}
      updateLead={p.updateLead}
      onMoved={onMoved}
    />
  );
  return (
    <Draggable draggableId={lead.id} index={p.index} isDragDisabled={dragDisabled}>
      {(provided, snap) => (
        <div
          ref={provided.innerRef}
          {...provided.draggableProps}
          data-lead-card={lead.id}
          className={`mb-2.5 rounded-xl border bg-white text-left shadow-sm transition-shadow dark:bg-slate-900 ${
            won ? "border-emerald-400 ring-1 ring-emerald-400/60 dark:border-emerald-500/70" : "border-slate-200 dark:border-slate-700/80"
          } ${snap.isDragging ? "rotate-1 shadow-xl ring-2 ring-indigo-400/60" : "hover:shadow-md"}`}
        >
          <div className="flex items-start">
            {/* The header's drag handle is the name: pressing it (or Enter on it) opens the
                card, Space lifts it for a keyboard drag. It holds no control of its own, and it
                is not a <button>, on which the drag library never starts a drag. While dragging
                is off (an open card on a phone) it stays a button that opens and closes. */}
            <div
              role="button"
              tabIndex={0}
              {...provided.dragHandleProps}
              onClick={() => p.toggle(lead.id)}
              onKeyDown={(e) => {
                if (e.key === "Enter") p.toggle(lead.id);
              }}
              className="min-w-0 flex-1 cursor-grab truncate rounded-tl-xl pb-0.5 pl-3 pr-1.5 pt-2.5 text-left text-sm font-semibold text-slate-900 outline-none hover:text-indigo-700 focus-visible:ring-2 focus-visible:ring-inset focus-visible:ring-indigo-400 active:cursor-grabbing dark:text-slate-50 dark:hover:text-indigo-300"
            >
              {leadDisplayName(lead)}
            </div>
            <button
              type="button"
              onClick={() => p.toggle(lead.id)}
              title={open ? "Contraer" : "Más opciones"}
              aria-label={open ? "Contraer" : "Más opciones"}
              className="mr-2 mt-2 rounded-md p-0.5 text-slate-500 hover:bg-slate-100 hover:text-slate-700 dark:text-slate-400 dark:hover:bg-slate-800 dark:hover:text-slate-200"
            >
              {open ? <ChevronUp className="h-4 w-4" /> : <ChevronDown className="h-4 w-4" />}
            </button>
          </div>
          {!open ? (
            <div className="space-y-2 px-3 pb-3 pt-0.5">
              <p className="truncate text-xs text-slate-500 dark:text-slate-400">{originContactLine(lead)}</p>
              {!lost && <p className="truncate text-xs font-medium text-slate-700 dark:text-slate-300">{p.programTitle}</p>}
              <QuickContactActions lead={lead} programTitle={p.programTitle} userName={p.userName} variant="compact" onUpdate={p.updateLead} />
              {stageButtons("compact")}
              {p.canSeeMoney && !lost && (
                <p className="text-xs font-semibold tabular-nums text-slate-800 dark:text-slate-200">{moneyLine(lead)}</p>
              )}
              <TagChips tags={lead.tags.slice(0, 2)} />
            </div>
          ) : (
            <div className="space-y-3 px-3 pb-3 pt-1.5">
              <LeadActionsPanel
                lead={lead}
                programTitle={p.programTitle}
                userName={p.userName}
                canEdit={p.canEditPipeline}
                variant="embedded"
                onUpdate={p.updateLead}
              />
              {p.canEditPipeline && (
                <div className="space-y-1.5 border-t border-slate-100 pt-2.5 dark:border-slate-800">
                  <h3 className="text-xs font-semibold uppercase tracking-wide text-slate-500 dark:text-slate-400">Mover etapa</h3>
                  {stageButtons("full", p.collapse)}
                </div>
              )}
              <TagChips tags={lead.tags.slice(0, 4)} />
              <div className="space-y-0.5 text-xs text-slate-600 dark:text-slate-400">
                <p>{originContactLine(lead)}</p>
                <p className="font-medium text-slate-700 dark:text-slate-300">{p.programTitle}</p>
                {p.canSeeMoney && <p className="font-semibold tabular-nums text-slate-800 dark:text-slate-200">{moneyLine(lead)}</p>}
              </div>
              <div className="flex gap-2">
                <SmallButton onClick={() => p.openProfile(lead.id)} icon={<UserRound className="h-3.5 w-3.5" />}>
                  Perfil
                </SmallButton>
                <SmallButton onClick={() => p.openForm(lead.id)} icon={<Pencil className="h-3.5 w-3.5" />}>
                  Editar
                </SmallButton>
              </div>
            </div>
          )}
        </div>
      )}
    </Draggable>
  );
});

export function PipelineBoard(props: PipelineBoardProps) {
  const { leads, focusLeadId, onFocusShown } = props;
  const [openId, setOpenId] = useState("");
  const [shown, setShown] = useState<Record<string, number>>({});

  const columns = useMemo(() => {
    const byStage = new Map<string, LeadRecord[]>();
    for (const key of [...funnelStages, LOST]) byStage.set(key, []);
    for (const lead of leads) byStage.get(lead.stage)?.push(lead);
    return byStage;
  }, [leads]);

  // The focus lead opens once it is on the board. Edits to the leads meanwhile (a contact
  // logged in the first moments) neither open it again, should the seller have closed it,
  // nor put off the scroll.
  const focusOnBoard = Boolean(focusLeadId) && leads.some((l) => l.id === focusLeadId);
  useEffect(() => {
    if (!focusOnBoard) return;
    setOpenId(focusLeadId);
    const timer = window.setTimeout(() => {
      document.querySelector(`[data-lead-card="${CSS.escape(focusLeadId)}"]`)?.scrollIntoView({ block: "center", inline: "center", behavior: "smooth" });
      onFocusShown();
    }, 120);
    return () => window.clearTimeout(timer);
  }, [focusLeadId, focusOnBoard, onFocusShown]);

  useEffect(() => {
    if (!openId || !isNarrow()) return;
    document.querySelector(`[data-lead-card="${CSS.escape(openId)}"]`)?.scrollIntoView({ block: "nearest", behavior: "smooth" });
  }, [openId]);

  const toggle = useMemo(() => (id: string) => setOpenId((current) => (current === id ? "" : id)), []);
  const collapse = useMemo(() => () => setOpenId(""), []);

  // Spoken during a keyboard drag, in place of the drag library's English messages.
  const nameOf = (id: string) => {
    const lead = leads.find((l) => l.id === id);
    return lead ? leadDisplayName(lead) : "";
  };
  const place = (at: { droppableId: string; index: number }) => `«${stageInfo(at.droppableId)?.label ?? at.droppableId}», posición ${at.index + 1}`;
  const onDragStart = (start: DragStart, say: ResponderProvided) => say.announce(`${nameOf(start.draggableId)} levantada en ${place(start.source)}.`);
  const onDragUpdate = (update: DragUpdate, say: ResponderProvided) =>
    say.announce(update.destination ? `Sobre ${place(update.destination)}.` : "Fuera de las columnas.");

  const onDragEnd = (result: DropResult, say: ResponderProvided) => {
    const { destination, source, draggableId } = result;
    say.announce(destination && result.reason === "DROP" ? `${nameOf(draggableId)} soltada en ${place(destination)}.` : "Movimiento cancelado.");
    if (!destination) return;
    if (destination.droppableId === source.droppableId && destination.index === source.index) return;
    setOpenId("");
    props.changeStage(draggableId, destination.droppableId);
  };

  const column = (key: StageKey) => {
    const info = stageInfo(key)!;
    const list = columns.get(key) ?? [];
    const lost = key === LOST;
    const { visible, limit, moreLabel } = leadPage(list, shown[key] ?? BOARD_PAGE, BOARD_PAGE, [focusLeadId, openId]);
    return (
      <section
        key={key}
        data-column={key}
        className={`flex shrink-0 flex-col rounded-2xl border border-slate-200/80 bg-slate-100/70 dark:border-slate-800 dark:bg-slate-900/60 ${
          lost ? "w-60" : "w-72"
        }`}
      >
        <header className="px-3 pb-2 pt-3">
          <div className="flex items-center gap-2">
            <span className={`h-2.5 w-2.5 shrink-0 rounded-full ${info.dotClass}`} />
            <h2 className="truncate text-sm font-semibold text-slate-800 dark:text-slate-100">
              {lost ? `Perdido (${list.length})` : info.label}
            </h2>
            {!lost && (
              <span className="ml-auto shrink-0 rounded-full bg-white px-2 py-0.5 text-[11px] font-semibold text-slate-600 shadow-sm dark:bg-slate-800 dark:text-slate-300">
                {list.length} leads
              </span>
            )}
          </div>
          <p className="mt-1 text-[11px] leading-snug text-slate-600 dark:text-slate-400">{info.description}</p>
        </header>
        <Droppable droppableId={key}>
          {(provided, snap) => (
            <div
              ref={provided.innerRef}
              {...provided.droppableProps}
              className={`min-h-24 flex-1 rounded-b-2xl px-2 pb-2 transition-colors ${snap.isDraggingOver ? "bg-indigo-100/70 dark:bg-indigo-500/10" : ""}`}
            >
              {visible.map((lead, index) => (
                <LeadCard
                  key={lead.id}
                  lead={lead}
                  index={index}
                  open={openId === lead.id}
                  lost={lost}
                  programTitle={props.programTitle(lead)}
                  canSeeMoney={props.canSeeMoney}
                  canEditPipeline={props.canEditPipeline}
                  userName={props.userName}
                  toggle={toggle}
                  collapse={collapse}
                  changeStage={props.changeStage}
                  updateLead={props.updateLead}
                  openProfile={props.openProfile}
                  openForm={props.openForm}
                />
              ))}
              {provided.placeholder}
              {moreLabel && <ShowMoreButton size="sm" label={moreLabel} onClick={() => setShown((m) => ({ ...m, [key]: limit + BOARD_PAGE }))} />}
            </div>
          )}
        </Droppable>
      </section>
    );
  };

  return (
    <DragDropContext onDragStart={onDragStart} onDragUpdate={onDragUpdate} onDragEnd={onDragEnd} dragHandleUsageInstructions={DRAG_INSTRUCTIONS}>
      <div className="flex items-stretch gap-3 overflow-x-auto pb-3" data-testid="pipeline-board">
        {funnelStages.map(column)}
        {column(LOST)}
      </div>
    </DragDropContext>
  );
}
