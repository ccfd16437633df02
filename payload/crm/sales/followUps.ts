// "Mi día": which leads a seller should reach today, in four groups, and the badge of each lead.
import type { LeadRecord } from "../core";
import { compareText, fieldText, now as clockNow, openStages } from "../core";
import { isUncontacted } from "./contactLog";

/**
 * When a stored follow-up falls due: a plain date (ten characters or fewer) at 23:59:59 local
 * time of that day, a longer value at its instant; undefined when missing or unreadable.
 */
export function followUpDue(value: unknown): number | undefined {
  const text = fieldText(value);
  if (!text) return undefined;
  const time = text.length <= 10 ? new Date(text + "T23:59:59").getTime() : new Date(text).getTime();
  return Number.isFinite(time) ? time : undefined;
}

/** An open lead whose follow-up is due. */
export function isFollowUpOverdue(lead: Pick<LeadRecord, "stage" | "nextFollowUp">, now: Date = clockNow()): boolean {
  if (!openStages.includes(lead.stage)) return false;
  const due = followUpDue(lead.nextFollowUp);
  return due !== undefined && due <= now.getTime();
}

export type DayAlertId = "sin_contactar" | "seguimiento_vencido" | "por_cobrar" | "activos_hoy";

export interface DayAlertGroup {
  id: DayAlertId;
  title: string;
  subtitle: string;
  leads: LeadRecord[];
}

const GROUPS: readonly Omit<DayAlertGroup, "leads">[] = [
  { id: "sin_contactar", title: "Sin contactar", subtitle: "Leads nuevos que aún no llamaste ni escribiste" },
  { id: "seguimiento_vencido", title: "Seguimientos vencidos", subtitle: "Fecha de follow-up ya pasó — retoma hoy" },
  { id: "por_cobrar", title: "Por cobrar", subtitle: "Reserva confirmada — falta pago completo" },
  { id: "activos_hoy", title: "Ya contactados hoy", subtitle: "Buen trabajo — siguen abiertos en pipeline" },
];

/** The local calendar day of an instant, "" when unreadable. */
function localDay(ms: number): string {
  if (!Number.isFinite(ms)) return "";
  const d = new Date(ms);
  return `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, "0")}-${String(d.getDate()).padStart(2, "0")}`;
}

const instant = (value: unknown): number => (fieldText(value) ? new Date(fieldText(value)).getTime() : NaN);

/** Stable sort by a text key. */
function byText(list: LeadRecord[], key: (lead: LeadRecord) => string, descending = false): LeadRecord[] {
  return list.sort((a, b) => {
    const x = key(a);
    const y = key(b);
    const order = compareText(x, y);
    return descending ? -order : order;
  });
}

/**
 * The four groups of the day, lost and finished leads left out; a lead joins only the first
 * group that takes it.
 */
export function dayAlerts(leads: readonly LeadRecord[], now: Date = clockNow()): DayAlertGroup[] {
  const today = localDay(now.getTime());
  const groups = new Map<DayAlertId, LeadRecord[]>(GROUPS.map((g) => [g.id, []]));
  for (const lead of leads) {
    if (lead.stage === "perdido" || lead.stage === "tour_finalizado") continue;
    if (isUncontacted(lead)) groups.get("sin_contactar")!.push(lead);
    else if (isFollowUpOverdue(lead, now)) groups.get("seguimiento_vencido")!.push(lead);
    else if (lead.stage === "reserva_confirmada") groups.get("por_cobrar")!.push(lead);
    else if (openStages.includes(lead.stage) && localDay(instant(lead.lastContact)) === today) groups.get("activos_hoy")!.push(lead);
  }
  const created = (l: LeadRecord) => {
    const ms = instant(l.createdAt);
    return Number.isFinite(ms) ? new Date(ms).toISOString() : "";
  };
  byText(groups.get("sin_contactar")!, created);
  byText(groups.get("seguimiento_vencido")!, (l) => fieldText(l.nextFollowUp));
  byText(groups.get("activos_hoy")!, (l) => new Date(instant(l.lastContact)).toISOString(), true);
  return GROUPS.map((g) => ({ ...g, leads: groups.get(g.id)! }));
}

export interface DayCounters {
  /** "Por hacer": the first three groups together. */
  todo: number;
  uncontacted: number;
  overdue: number;
  toCollect: number;
}

export function dayCounters(groups: readonly DayAlertGroup[]): DayCounters {
  const size = (id: DayAlertId) => groups.find((g) => g.id === id)?.leads.length ?? 0;
  const uncontacted = size("sin_contactar");
  const overdue = size("seguimiento_vencido");
  const toCollect = size("por_cobrar");
  return { todo: uncontacted + overdue + toCollect, uncontacted, overdue, toCollect };
}

/** The badge of a lead in the panel, or undefined. */
export function alertLabel(lead: LeadRecord, now: Date = clockNow()): string | undefined {
  if (isUncontacted(lead)) {
    const hours = (now.getTime() - instant(lead.createdAt)) / 3_600_000;
    if (hours >= 24) return "Urgente +24h";
    if (hours >= 2) return "Sin contactar";
    return "Nuevo";
  }
  if (isFollowUpOverdue(lead, now)) return "Seguimiento vencido";
  if (lead.stage === "reserva_confirmada") return "Por cobrar";
  return undefined;
}

/** The lead as the panel's "✓ Pago recibido" hands it over: paid and contacted now. */
export function paymentReceivedLead(lead: LeadRecord, now: Date = clockNow()): LeadRecord {
  const at = now.toISOString();
  return { ...lead, stage: "pago_completado", paymentReceivedAt: at, lastContact: at };
}
