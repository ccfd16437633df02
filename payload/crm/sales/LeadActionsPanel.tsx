// The contact buttons of a lead with its stage badge and the payment-received switch.
import { useState } from "react";
import type { Month } from "date-fns";
import { es } from "date-fns/locale";
import { CircleDollarSign } from "lucide-react";
import type { LeadRecord } from "../core";
import { isWonStage, latestQuote, limaDateTime, stageInfo, stageLabel } from "../core";
import type { UpdateLeadOptions } from "../core/app";
import { QuickContactActions } from "./QuickContactActions";

export interface LeadActionsPanelProps {
  lead: LeadRecord;
  programTitle: string;
  userName: string;
  canEdit: boolean;
  variant?: "default" | "embedded";
  /** Receives every changed lead: logged contacts, and the payment switch with immediate sync. */
  onUpdate: (lead: LeadRecord, options?: UpdateLeadOptions) => Promise<void> | void;
}

/** "5 jun 2025, 14:30": the instant in Lima time, whatever the device's time zone. */
export function paymentInstant(iso: string): string {
  const wall = /^(\d{4})-(\d{2})-(\d{2}) (\d{2}:\d{2})$/.exec(limaDateTime(iso));
  if (!wall) return iso;
  const [, year, month, day] = wall;
  return `${Number(day)} ${es.localize.month((Number(month) - 1) as Month, { width: "abbreviated" })} ${year}, ${wall[4]}`;
}

export function LeadActionsPanel({ lead, programTitle, userName, canEdit, variant = "default", onUpdate }: LeadActionsPanelProps) {
  const [syncing, setSyncing] = useState(false);
  const won = isWonStage(lead.stage);
  const embedded = variant === "embedded";
  const badge = won
    ? "bg-emerald-100 text-emerald-800 ring-1 ring-emerald-600/20 dark:bg-emerald-500/15 dark:text-emerald-200"
    : (stageInfo(lead.stage)?.badgeClass ?? "bg-slate-100 text-slate-700");

  const togglePayment = async () => {
    if (!canEdit || syncing) return;
    setSyncing(true);
    try {
      await onUpdate({ ...lead, stage: won ? "reserva_confirmada" : "pago_completado" }, { immediateSync: true });
    } catch {
      // The application reports failures of its own update path.
    } finally {
      setSyncing(false);
    }
  };

  return (
    <div
      className={
        embedded
          ? "space-y-2.5"
          : "space-y-3 rounded-xl border border-slate-200 bg-slate-50/70 p-4 dark:border-slate-700 dark:bg-slate-800/50"
      }
      data-testid="lead-actions"
    >
      <div className="flex items-center justify-between gap-2">
        <h3 className="text-xs font-semibold uppercase tracking-wide text-slate-500 dark:text-slate-400">
          {embedded ? "Acciones" : "Acciones rápidas"}
        </h3>
        <span className={`rounded-full px-2 py-0.5 text-[11px] font-semibold ${badge}`}>{stageLabel(lead.stage)}</span>
      </div>
      <QuickContactActions
        lead={lead}
        programTitle={programTitle}
        userName={userName}
        variant={embedded ? "compact" : "mobile"}
        onUpdate={(changed) => onUpdate(changed)}
      />
      {!latestQuote(lead) && (
        <button
          type="button"
          disabled={!canEdit || syncing}
          onClick={() => void togglePayment()}
          aria-pressed={won}
          className={`flex w-full items-center justify-center gap-2 rounded-lg px-3 py-2 text-xs font-semibold transition disabled:cursor-not-allowed disabled:opacity-50 ${
            won
              ? "bg-emerald-600 text-white hover:bg-emerald-700"
              : "border border-emerald-300 bg-white text-emerald-700 hover:bg-emerald-50 dark:border-emerald-500/40 dark:bg-slate-900 dark:text-emerald-300 dark:hover:bg-emerald-500/10"
          }`}
        >
          <CircleDollarSign className="h-4 w-4" />
          {syncing ? "Sincronizando…" : won ? "Pago recibido ✓" : "Marcar pago recibido"}
        </button>
      )}
      {won && lead.paymentReceivedAt && (
        <p className="text-[11px] text-emerald-700 dark:text-emerald-300">
          {"Pago registrado el " + paymentInstant(lead.paymentReceivedAt)}
          {!embedded && " · visible en todos los dispositivos"}
        </p>
      )}
    </div>
  );
}
