// One program of the catalog list: duration, publication state, name, price, excerpt and actions.
import { memo } from "react";
import { Clock3, Copy, Megaphone, Pencil } from "lucide-react";
import type { TourRecord } from "../core";
import { durationLabel, priceLabel, programStatusLabel } from "./catalog";
import { programExcerpt } from "./catalogNotices";
import { SmallButton, StatusBadge } from "./catalogUi";

interface ProgramCardProps {
  program: TourRecord;
  isAdmin: boolean;
  webOrigin: string;
  onCampaign: (program: TourRecord) => void;
  onEdit: (program: TourRecord) => void;
  onDuplicate: (program: TourRecord) => void;
}

export const ProgramCard = memo(function ProgramCard({ program, isAdmin, webOrigin, onCampaign, onEdit, onDuplicate }: ProgramCardProps) {
  const status = programStatusLabel(program, webOrigin);
  return (
    <article
      data-program-card={program.id}
      aria-label={program.name}
      className={`flex flex-col rounded-2xl border bg-white p-4 shadow-sm transition hover:shadow-md dark:bg-slate-900 ${
        program.active ? "border-slate-200 dark:border-slate-700/80" : "border-dashed border-slate-300 dark:border-slate-700"
      }`}
    >
      <div className="flex items-center justify-between gap-2">
        <span className="inline-flex items-center gap-1 text-xs font-medium text-slate-500 dark:text-slate-400">
          <Clock3 className="h-3.5 w-3.5" aria-hidden="true" />
          {durationLabel(program.durationDays)}
        </span>
        <StatusBadge label={status} />
      </div>
      <h2 className="mt-2 break-words text-base font-semibold leading-snug text-slate-900 dark:text-white">{program.name}</h2>
      <p className="mt-1 text-sm font-semibold tabular-nums text-indigo-700 dark:text-indigo-300">{priceLabel(program) + " por persona"}</p>
      <p className="mt-2 flex-1 break-words text-sm leading-relaxed text-slate-600 dark:text-slate-400">{programExcerpt(program)}</p>
      <div className="mt-4 flex flex-wrap gap-2 border-t border-slate-100 pt-3 dark:border-slate-800">
        <SmallButton tone="primary" onClick={() => onCampaign(program)} icon={<Megaphone className="h-3.5 w-3.5" aria-hidden="true" />}>
          Web y campaña
        </SmallButton>
        {isAdmin && (
          <>
            <SmallButton onClick={() => onEdit(program)} icon={<Pencil className="h-3.5 w-3.5" aria-hidden="true" />}>
              Editar
            </SmallButton>
            <SmallButton onClick={() => onDuplicate(program)} icon={<Copy className="h-3.5 w-3.5" aria-hidden="true" />}>
              Duplicar
            </SmallButton>
          </>
        )}
      </div>
    </article>
  );
});
