// The seven pipeline stages of a lead, in board order, and the pure rules
// over them: labels, next stage, offered moves, won and booked stages.

export type StageKey =
  | "nuevo"
  | "cotizacion_enviada"
  | "seguimiento"
  | "reserva_confirmada"
  | "pago_completado"
  | "tour_finalizado"
  | "perdido";

/** Colour family of a stage (dot of a board column, badge of a list card). */
export type StageColor = "rose" | "amber" | "sky" | "violet" | "emerald" | "teal" | "slate";

export interface PipelineStage {
  key: StageKey;
  label: string;
  /** Shown under the board column. */
  description: string;
  /** Text of the stage buttons. */
  buttonLabel: string;
  color: StageColor;
  /** Background class of the stage dot (teal is one shade darker). */
  dotClass: string;
  /** Classes of the stage badge. */
  badgeClass: string;
  /** RGB fill of the "Etapa" cell in the workbook export. */
  exportFill: string;
}

export const PipelineStages: readonly PipelineStage[] = [
  {
    key: "nuevo",
    label: "Nuevo Lead",
    description: "Leads de Meta Ads, webhooks y formularios",
    buttonLabel: "Nuevo",
    color: "rose",
    dotClass: "bg-rose-500",
    badgeClass: "bg-rose-100 text-rose-800 dark:bg-rose-500/20 dark:text-rose-200",
    exportFill: "DBEAFE",
  },
  {
    key: "cotizacion_enviada",
    label: "Cotización Enviada",
    description: "Propuesta enviada al cliente",
    buttonLabel: "Cotización",
    color: "amber",
    dotClass: "bg-amber-500",
    badgeClass: "bg-amber-100 text-amber-800 dark:bg-amber-500/20 dark:text-amber-200",
    exportFill: "FEF3C7",
  },
  {
    key: "seguimiento",
    label: "Seguimiento",
    description: "Follow-up activo",
    buttonLabel: "Seguimiento",
    color: "sky",
    dotClass: "bg-sky-500",
    badgeClass: "bg-sky-100 text-sky-800 dark:bg-sky-500/20 dark:text-sky-200",
    exportFill: "CFFAFE",
  },
  {
    key: "reserva_confirmada",
    label: "Reserva Confirmada",
    description: "Viaje reservado, cobro independiente",
    buttonLabel: "✓ Confirmar reserva",
    color: "violet",
    dotClass: "bg-violet-500",
    badgeClass: "bg-violet-100 text-violet-800 dark:bg-violet-500/20 dark:text-violet-200",
    exportFill: "EDE9FE",
  },
  {
    key: "pago_completado",
    label: "Pago Completado",
    description: "100% cobrado",
    buttonLabel: "Pago",
    color: "emerald",
    dotClass: "bg-emerald-500",
    badgeClass: "bg-emerald-100 text-emerald-800 dark:bg-emerald-500/20 dark:text-emerald-200",
    exportFill: "D1FAE5",
  },
  {
    key: "tour_finalizado",
    label: "Tour Finalizado",
    description: "Post-venta y fidelización",
    buttonLabel: "Finalizado",
    color: "teal",
    dotClass: "bg-teal-600",
    badgeClass: "bg-teal-200 text-teal-900 dark:bg-teal-600/30 dark:text-teal-100",
    exportFill: "CCFBF1",
  },
  {
    key: "perdido",
    label: "Perdido",
    description: "Oportunidad cerrada sin venta",
    buttonLabel: "Perdido",
    color: "slate",
    dotClass: "bg-slate-500",
    badgeClass: "bg-slate-200 text-slate-800 dark:bg-slate-500/20 dark:text-slate-200",
    exportFill: "FEE2E2",
  },
];

export const stageKeys: readonly StageKey[] = PipelineStages.map((s) => s.key);

/** Board columns and funnel line: every stage but "perdido", in order. */
export const funnelStages: readonly StageKey[] = stageKeys.filter((k) => k !== "perdido");

/** Stages of a lead still being worked. */
export const openStages: readonly StageKey[] = ["nuevo", "cotizacion_enviada", "seguimiento", "reserva_confirmada"];

/** Stages of a booked trip. */
export const bookedStages: readonly StageKey[] = ["reserva_confirmada", "pago_completado", "tour_finalizado"];

/** Stages of a won sale. */
export const wonStages: readonly StageKey[] = ["pago_completado", "tour_finalizado"];

export const standardTags: readonly string[] = [
  "VIP",
  "Familia",
  "Trekking",
  "Interesado en fotografía",
  "Luna de miel",
  "Grupo escolar",
  "Repeater",
  "Presupuesto limitado",
];

export const lostReasonExamples: readonly string[] = [
  "Sin presupuesto",
  "No responde",
  "Eligió otra agencia",
  "Viaje pospuesto",
  "Ya no viaja",
];

/** Origins in the order of the origin filter. */
export const leadOrigins: readonly string[] = ["Meta Ads", "TikTok", "WhatsApp", "Web", "Referido", "Oficina", "Otro"];

const stageByKey = new Map<string, PipelineStage>(PipelineStages.map((s) => [s.key, s]));

export function isStageKey(value: unknown): value is StageKey {
  return typeof value === "string" && stageByKey.has(value);
}

/** The stage definition of a key, or undefined when it is not a stage. */
export function stageInfo(key: string): PipelineStage | undefined {
  return stageByKey.get(key);
}

/** The label of a stage key, or the key itself when it is not a stage. */
export function stageLabel(key: string): string {
  return stageByKey.get(key)?.label ?? key;
}

/** The button label of a stage key, or the key itself when it is not a stage. */
export function stageButtonLabel(key: string): string {
  return stageByKey.get(key)?.buttonLabel ?? key;
}

/** Export fill of a stage looked up by its label; "FFFFFF" for other labels. */
export function stageExportFill(label: string): string {
  return PipelineStages.find((s) => s.label === label)?.exportFill ?? "FFFFFF";
}

export function isWonStage(stage: string): boolean {
  return (wonStages as readonly string[]).includes(stage);
}

export function isBookedStage(stage: string): boolean {
  return (bookedStages as readonly string[]).includes(stage);
}

/** "Embudo: " followed by the funnel labels joined by arrows. */
export function funnelLine(): string {
  return "Embudo: " + funnelStages.map(stageLabel).join(" → ");
}

/** The stored form of any stage value: older keys mapped, unknown values "nuevo". */
export function normaliseStage(value: unknown): StageKey {
  if (value === "contactado" || value === "negociacion") return "seguimiento";
  if (value === "ganado") return "pago_completado";
  return isStageKey(value) ? value : "nuevo";
}

/** The funnel stage after `stage`; undefined for the last one, "perdido" or a non-stage. */
export function nextStage(stage: string): StageKey | undefined {
  const at = funnelStages.indexOf(stage as StageKey);
  if (at < 0 || at === funnelStages.length - 1) return undefined;
  return funnelStages[at + 1];
}

const extraMoves: Partial<Record<StageKey, readonly StageKey[]>> = {
  nuevo: ["seguimiento", "reserva_confirmada"],
  cotizacion_enviada: ["reserva_confirmada"],
  seguimiento: ["reserva_confirmada", "pago_completado"],
  reserva_confirmada: ["tour_finalizado"],
};

export type StageButtonsVariant = "full" | "compact";

/** The moves the stage buttons offer from `stage`, in button order. */
export function allowedMoves(stage: string, variant: StageButtonsVariant = "full"): StageKey[] {
  const next = nextStage(stage);
  if (variant === "compact") {
    if (stage === "perdido") return [];
    return next ? [next, "perdido"] : ["perdido"];
  }
  if (stage === "perdido") return ["nuevo", "seguimiento"];
  const moves: StageKey[] = [];
  const candidates = [...(next ? [next] : []), ...(extraMoves[stage as StageKey] ?? [])];
  for (const move of candidates) {
    if (move !== stage && !moves.includes(move)) moves.push(move);
  }
  moves.push("perdido");
  return moves;
}
