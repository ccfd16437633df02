// The stage buttons of one lead: the moves offered from its stage, the next one emphasised.
import type { LeadRecord, StageKey } from "../core";
import { allowedMoves, nextStage, stageButtonLabel } from "../core";
import { notify } from "../core/app";
import type { UpdateLeadOptions } from "../core/app";
import { whatsAppLink } from "./links";
import { lostNote, lostReasonPreset, lostReasonQuestion, movedLead, moveToast, planStageButton } from "./stageMoves";
import { templateText } from "./templates";

export interface StageButtonsProps {
  lead: LeadRecord;
  programTitle: string;
  userName: string;
  canEdit: boolean;
  variant: "compact" | "full";
  changeStage: (leadId: string, target: string) => void;
  updateLead: (lead: LeadRecord, options?: UpdateLeadOptions) => Promise<void>;
  /** Called after a move this component made itself (the open card collapses). */
  onMoved?: () => void;
}

/** Press on a stage button, as the sales screens handle it. */
export function pressStageButton(props: Omit<StageButtonsProps, "canEdit" | "variant">, target: StageKey): void {
  const { lead, programTitle, userName, changeStage, updateLead, onMoved } = props;
  const plan = planStageButton(lead, target);
  if (plan.kind === "none") return;
  if (plan.kind === "changeStage") {
    changeStage(lead.id, target);
    return;
  }
  let note: string | undefined;
  if (plan.kind === "askLostReason") {
    note = lostNote(window.prompt(lostReasonQuestion(lead.name), lostReasonPreset));
    if (note === undefined) return;
  } else {
    note = plan.note;
  }
  void updateLead(movedLead(lead, target, note, userName)).catch(() => undefined);
  onMoved?.();
  const quoteLink = target === "cotizacion_enviada" ? whatsAppLink(lead.phone, templateText("cotizacion", lead, programTitle)) : undefined;
  const toast = moveToast(target, quoteLink);
  if (toast.kind === "whatsappOffer") {
    notify.message(toast.text, {
      description: toast.description,
      duration: 9000,
      action: { label: "WhatsApp", onClick: () => void window.open(toast.link, "_blank", "noopener,noreferrer") },
    });
  } else if (toast.kind === "info") {
    notify.info(toast.text);
  } else {
    notify.success(toast.text);
  }
}

export function StageButtons(props: StageButtonsProps) {
  const { lead, canEdit, variant } = props;
  if (!canEdit) return null;
  const moves = allowedMoves(lead.stage, variant);
  if (moves.length === 0) return null;
  const next = nextStage(lead.stage);
  return (
    <div className="flex flex-wrap gap-1.5" data-testid="stage-buttons">
      {moves.map((target) => {
        const label = stageButtonLabel(target);
        const emphasised = target === next;
        const lost = target === "perdido";
        const tone = emphasised
          ? "bg-indigo-600 text-white shadow-sm hover:bg-indigo-700 dark:bg-indigo-500 dark:hover:bg-indigo-400"
          : lost
            ? "border border-slate-200 bg-white text-slate-500 hover:border-rose-300 hover:bg-rose-50 hover:text-rose-700 dark:border-slate-700 dark:bg-slate-800 dark:text-slate-400 dark:hover:border-rose-500/50 dark:hover:bg-rose-500/10 dark:hover:text-rose-300"
            : "border border-slate-200 bg-white text-slate-700 hover:bg-slate-50 dark:border-slate-700 dark:bg-slate-800 dark:text-slate-200 dark:hover:bg-slate-700";
        return (
          <button
            key={target}
            type="button"
            title={"Mover a " + label}
            data-stage-target={target}
            onClick={(e) => {
              e.stopPropagation();
              pressStageButton(props, target);
            }}
            className={`rounded-lg px-2.5 py-1 text-xs font-semibold transition focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-indigo-400 ${tone}`}
          >
            {emphasised ? "→ " + label : label}
          </button>
        );
      })}
    </div>
  );
}
