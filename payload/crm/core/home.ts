// "Mi día": what needs attention today, computed from the records the role may see. Every list
// is built once per display from the snapshot; the screen only draws them. Rules of other areas
// (what a customer has paid, pending notices, passport warnings) are handed in as `HomeSources`,
// so that this module stays inside the core.
import { isRealDate } from "./dates";
import { unitsToCents } from "./money";
import { isBooked, latestQuote } from "./references";
import { compareText, fieldText } from "./text";
import type { AgencySnapshot, ConversationRecord, Currency, LeadRecord, PagoRecord, SalidaRecord, ServicioRecord } from "./types";
import type { TripNotice } from "../quotes/types";

const MONTHS_SHORT = ["ene", "feb", "mar", "abr", "may", "jun", "jul", "ago", "sep", "oct", "nov", "dic"];

/** "16 dic": the day number and the short Spanish month of a calendar date; "Sin fecha" otherwise. */
export function dayMonthLabel(date: string | null | undefined): string {
  if (!isRealDate(date)) return "Sin fecha";
  return `${Number(date.slice(8, 10))} ${MONTHS_SHORT[Number(date.slice(5, 7)) - 1]}`;
}

/** One passport warning as the home screen shows it. */
export interface HomeDocumentWarning {
  /** The passenger's name. */
  name: string;
  /** "Falta vencimiento", "Vencido", … */
  note: string;
  /** The passport's expiry as shown. */
  expiry: string;
  /** The departure's code and date. */
  departure: string;
  date: string;
}

/** A notice of a trip file still to be delivered, with its lead. */
export interface HomePendingNotice {
  lead: LeadRecord;
  notice: TripNotice;
}

/** The rules of other areas that the home screen's lists rely on. */
export interface HomeSources {
  /** What the lead's customer has paid, in cents of the lead's currency. */
  paidCents: (lead: LeadRecord, movements: readonly PagoRecord[]) => number;
  /** The pending notices of these leads, earliest first. */
  pendingNotices: (leads: readonly LeadRecord[]) => readonly HomePendingNotice[];
  /** The passport warnings the role is shown (empty for roles that see none). */
  documentWarnings: (snapshot: AgencySnapshot, role: string, today: string) => readonly HomeDocumentWarning[];
}

/** Flags of the role: who sells, who runs the departures. */
export interface HomeRole {
  role: string;
  sales: boolean;
  ops: boolean;
  /** Administrators and finance: costs and balances. */
  money: boolean;
  /** Section M: where departures and active trips are worked. */
  main: "operaciones" | "ventas" | "finanzas";
}

export function homeRole(role: string): HomeRole {
  const sales = role === "admin" || role === "ventas";
  const ops = role === "admin" || role === "operaciones";
  return { role, sales, ops, money: role === "admin" || role === "finanzas", main: ops ? "operaciones" : sales ? "ventas" : "finanzas" };
}

export interface UpcomingEntry {
  /** Departure id (operations) or lead id (others). */
  id: string;
  date: string;
  title: string;
  subtitle: string;
  people: number;
}

export interface BalanceEntry {
  leadId: string;
  concept: string;
  currency: Currency;
  status: "Saldo pendiente";
  /** Balance in units of the currency. */
  amount: number;
}

export interface CostDue {
  movement: PagoRecord;
  lead: LeadRecord;
}

export interface HomeLists {
  booked: LeadRecord[];
  activeTrips: LeadRecord[];
  upcoming: UpcomingEntry[];
  followUps: LeadRecord[];
  dueFollowUps: LeadRecord[];
  servicesToConfirm: ServicioRecord[];
  balances: BalanceEntry[];
  documentWarnings: HomeDocumentWarning[];
  messagesToAnswer: ConversationRecord[];
  pendingNotices: HomePendingNotice[];
  quotesToShare: LeadRecord[];
  costsDue: CostDue[];
}

/** The first ten characters of a date or instant text; "" for anything else. */
export function dayOf(value: unknown): string {
  return fieldText(value).slice(0, 10);
}

function byText<T>(key: (item: T) => string): (a: T, b: T) => number {
  return (a, b) => {
    const x = key(a);
    const y = key(b);
    return compareText(x, y);
  };
}

function programNames(snapshot: AgencySnapshot): Map<string, string> {
  const names = new Map<string, string>();
  for (const tour of snapshot.tours) if (!names.has(tour.id)) names.set(tour.id, fieldText(tour.name));
  return names;
}

/** Departures that are neither cancelled nor completed, dated today or later, with their people. */
function upcomingDepartures(snapshot: AgencySnapshot, today: string, programs: Map<string, string>): UpcomingEntry[] {
  const passengers = new Map<string, number>();
  for (const p of snapshot.passengers) if (p.salidaId) passengers.set(p.salidaId, (passengers.get(p.salidaId) ?? 0) + 1);
  const travellers = new Map<string, number>();
  for (const lead of snapshot.leads) {
    if (!lead.salidaId || !isBooked(lead)) continue;
    travellers.set(lead.salidaId, (travellers.get(lead.salidaId) ?? 0) + (Number(lead.numPassengers) || 0));
  }
  return snapshot.salidas
    .filter((s: SalidaRecord) => s.status !== "Cancelada" && s.status !== "Completada" && fieldText(s.departureDate) >= today)
    .map((s) => ({
      id: s.id,
      date: s.departureDate,
      title: fieldText(s.custom_data?.programa) || programs.get(s.tourId) || fieldText(s.code),
      subtitle: fieldText(s.code),
      people: Math.max(passengers.get(s.id) ?? 0, travellers.get(s.id) ?? 0),
    }))
    .sort(byText((e) => e.date));
}

/** Active trips travelling today or later, as the sellers and finance see them. */
function upcomingTrips(active: readonly LeadRecord[], today: string, programs: Map<string, string>): UpcomingEntry[] {
  return active
    .filter((lead) => isRealDate(lead.travelDate) && lead.travelDate >= today)
    .map((lead) => ({
      id: lead.id,
      date: lead.travelDate!,
      title: fieldText(latestQuote(lead)?.title) || (lead.tourId ? programs.get(lead.tourId) : "") || fieldText(lead.name),
      subtitle: fieldText(lead.name),
      people: Number(lead.numPassengers) || 0,
    }))
    .sort(byText((e) => e.date));
}

/** The movements of each lead, in stored order (so per-lead rules read only their own). */
export function movementsByLead(movements: readonly PagoRecord[]): Map<string, PagoRecord[]> {
  const byLead = new Map<string, PagoRecord[]>();
  for (const m of movements) {
    if (!m.leadId) continue;
    const list = byLead.get(m.leadId);
    if (list) list.push(m);
    else byLead.set(m.leadId, [m]);
  }
  return byLead;
}

function isCustomerMovement(movement: Pick<PagoRecord, "type">): boolean {
  return fieldText(movement.type).startsWith("Pago Cliente");
}

/** Every derived list of "Mi día" for the role's leads `leads`, on the Lima day `today`. */
export function homeLists(
  snapshot: AgencySnapshot,
  leads: readonly LeadRecord[],
  role: string,
  today: string,
  sources: HomeSources,
): HomeLists {
  const who = homeRole(role);
  const programs = programNames(snapshot);
  const booked = leads.filter((l) => isBooked(l));
  const activeTrips = booked.filter((l) => l.stage !== "tour_finalizado");
  const upcoming = who.ops ? upcomingDepartures(snapshot, today, programs) : upcomingTrips(activeTrips, today, programs);

  const followUps = leads
    .filter((l) => !isBooked(l) && l.stage !== "perdido" && dayOf(l.nextFollowUp) !== "")
    .sort(byText((l) => fieldText(l.nextFollowUp)));
  const dueFollowUps = followUps.filter((l) => dayOf(l.nextFollowUp) <= today);

  const ids = new Set(leads.map((l) => l.id));
  const servicesToConfirm = snapshot.servicios
    .filter((s) => ids.has(s.leadId) && (s.estado === "Solicitado" || s.estado === "Por solicitar"))
    .sort(byText((s) => fieldText(s.inicio)));

  const movements = movementsByLead(snapshot.pagos);
  const balances: BalanceEntry[] = [];
  for (const lead of booked) {
    const balance = unitsToCents(Number(lead.value) || 0) - sources.paidCents(lead, movements.get(lead.id) ?? []);
    if (balance > 0) balances.push({ leadId: lead.id, concept: fieldText(lead.name), currency: lead.currency, status: "Saldo pendiente", amount: balance / 100 });
  }

  const documentWarnings = who.ops ? [...sources.documentWarnings(snapshot, role, today)] : [];

  const messagesToAnswer = who.sales
    ? snapshot.conversations.filter((c) => !c.done && (role === "admin" || (c.leadId !== "" && ids.has(c.leadId))))
    : [];

  const pendingNotices = role === "operaciones" ? [] : [...sources.pendingNotices(leads)];

  const quotesToShare = who.sales
    ? leads.filter((lead) => {
        const versions = Array.isArray(lead.trip?.quotes) ? lead.trip.quotes.length : 0;
        if (versions === 0 || isBooked(lead) || lead.stage === "perdido") return false;
        const notices = Array.isArray(lead.trip?.notices) ? lead.trip.notices : [];
        return !notices.some((n) => n && n.kind === "Cotización" && n.revision === versions);
      })
    : [];

  const costsDue: CostDue[] = [];
  if (who.money) {
    const bookedById = new Map(snapshot.leads.filter((l) => isBooked(l)).map((l) => [l.id, l]));
    for (const movement of snapshot.pagos) {
      const lead = movement.leadId ? bookedById.get(movement.leadId) : undefined;
      if (!lead || isCustomerMovement(movement) || movement.status !== "Pendiente") continue;
      if (!isRealDate(movement.dueDate) || movement.dueDate > today) continue;
      costsDue.push({ movement, lead });
    }
    costsDue.sort(byText((c) => c.movement.dueDate ?? ""));
  }

  return {
    booked,
    activeTrips,
    upcoming,
    followUps,
    dueFollowUps,
    servicesToConfirm,
    balances,
    documentWarnings,
    messagesToAnswer,
    pendingNotices,
    quotesToShare,
    costsDue,
  };
}

/** Where an entry of the home screen leads. */
export type HomeTarget =
  | { section: string }
  | { trip: string; tab?: string };

export interface AttentionEntry {
  key: string;
  title: string;
  subtitle: string;
  badge: string;
  /** The badge is drawn as late (overdue). */
  late: boolean;
  target: HomeTarget;
}

export interface AttentionList {
  heading: "Notificaciones y pendientes" | "Lo que necesita atención";
  entries: AttentionEntry[];
  /** What closes the list: the "Cargar ejemplos" button, the empty text, or nothing. */
  end: "sample" | "empty" | null;
}

const money2 = (amount: number) => (Number(amount) || 0).toFixed(2);

/** The attention list in its fixed order and limits. */
export function attentionList(lists: HomeLists, role: string, today: string, offerSample: boolean): AttentionList {
  const who = homeRole(role);
  const entries: AttentionEntry[] = [];

  if (lists.messagesToAnswer.length > 0) {
    entries.push({
      key: "messages",
      title: "Consultas por responder",
      subtitle: "WhatsApp · Abrir bandeja",
      badge: String(lists.messagesToAnswer.length),
      late: false,
      target: { section: "bandeja" },
    });
  }
  lists.documentWarnings.slice(0, 2).forEach((w, i) =>
    entries.push({
      key: `document-${i}`,
      title: `${w.name} · ${w.note}`,
      subtitle: `Documento · ${w.expiry} · ${w.departure}`,
      badge: dayMonthLabel(w.date),
      late: false,
      target: { section: "pasajeros" },
    }),
  );
  lists.costsDue.slice(0, 3).forEach(({ movement, lead }) =>
    entries.push({
      key: `cost-${movement.id}`,
      title: fieldText(movement.concept),
      subtitle: `${fieldText(lead.name)} · Por pagar · ${movement.currency} ${money2(movement.amount)}`,
      badge: (movement.dueDate ?? "") < today ? "Vencido" : "Hoy",
      late: (movement.dueDate ?? "") < today,
      target: { trip: lead.id, tab: "Rentabilidad" },
    }),
  );
  const notices = lists.pendingNotices.slice(0, 4);
  notices.forEach(({ lead, notice }, i) =>
    entries.push({
      key: `notice-${lead.id}-${i}`,
      title: `${notice.kind} · ${fieldText(lead.name)}`,
      subtitle: `${notice.channel} · Entrega pendiente`,
      badge: notice.date === today ? "Hoy" : dayMonthLabel(notice.date),
      late: notice.date < today,
      target: { trip: lead.id, tab: "Notificaciones" },
    }),
  );
  lists.quotesToShare.slice(0, 2).forEach((lead) => {
    const quote = latestQuote(lead)!;
    entries.push({
      key: `quote-${lead.id}`,
      title: `${fieldText(quote.title)} · ${fieldText(lead.name)}`,
      subtitle: "Ventas · " + (isRealDate(quote.valid) && quote.valid < today ? "Revisar vigencia" : "Compartir cotización"),
      badge: "v" + lead.trip!.quotes.length,
      late: false,
      target: { trip: lead.id },
    });
  });
  if (who.sales) {
    const noticed = new Set(notices.map((n) => n.lead.id));
    lists.dueFollowUps
      .filter((lead) => !noticed.has(lead.id))
      .slice(0, 2)
      .forEach((lead) => {
        const late = dayOf(lead.nextFollowUp) < today;
        entries.push({
          key: `follow-${lead.id}`,
          title: fieldText(lead.name),
          subtitle: "Ventas · Hacer seguimiento",
          badge: late ? "Atrasado" : "Hoy",
          late,
          target: { trip: lead.id, tab: "Notificaciones" },
        });
      });
  }
  if (who.ops && lists.servicesToConfirm.length > 0) {
    const service = lists.servicesToConfirm[0];
    entries.push({
      key: `service-${service.id}`,
      title: fieldText(service.detalle),
      subtitle: "Operaciones · Confirmar con proveedor",
      badge: dayMonthLabel(service.inicio),
      late: false,
      target: { trip: service.leadId },
    });
  }
  if (who.money && lists.balances.length > 0) {
    const balance = lists.balances[0];
    entries.push({
      key: `balance-${balance.leadId}`,
      title: balance.concept,
      subtitle: "Contabilidad · Revisar saldo",
      badge: `${balance.currency} ${money2(balance.amount)}`,
      late: false,
      target: { trip: balance.leadId, tab: "Cobros y facturas" },
    });
  }
  if (lists.upcoming.length > 0) {
    const next = lists.upcoming[0];
    entries.push({
      key: `upcoming-${next.id}`,
      title: next.title,
      subtitle: `Próxima salida · ${next.people} ${next.people === 1 ? "viajero" : "viajeros"}`,
      badge: dayMonthLabel(next.date),
      late: false,
      target: { section: who.main },
    });
  }

  const nothing =
    lists.upcoming.length === 0 &&
    lists.messagesToAnswer.length === 0 &&
    lists.documentWarnings.length === 0 &&
    lists.costsDue.length === 0 &&
    lists.quotesToShare.length === 0 &&
    lists.pendingNotices.length === 0 &&
    lists.dueFollowUps.length === 0 &&
    lists.servicesToConfirm.length === 0 &&
    lists.balances.length === 0;

  return {
    heading: lists.pendingNotices.length > 0 ? "Notificaciones y pendientes" : "Lo que necesita atención",
    entries,
    end: offerSample ? "sample" : nothing ? "empty" : null,
  };
}

export interface HomeCounter {
  label: string;
  count: number;
  section: string;
}

/** The three counters under the attention list. */
export function homeCounters(lists: HomeLists, role: string): HomeCounter[] {
  const who = homeRole(role);
  const first: HomeCounter = who.sales
    ? { label: "Seguimientos pendientes", count: lists.dueFollowUps.length, section: "ventas" }
    : who.ops
      ? { label: "Salidas próximas", count: lists.upcoming.length, section: who.main }
      : { label: "Cobros pendientes", count: lists.balances.length, section: who.main };
  return [
    first,
    { label: "Reservas activas", count: lists.activeTrips.length, section: who.main },
    { label: "Por confirmar", count: lists.servicesToConfirm.length, section: "servicios" },
  ];
}

/** Heading, "Ver todo" target and empty text of the left column. */
export function leftColumn(role: string): { kind: "followUps" | "upcoming" | "balances"; heading: string; section: string; empty: string } {
  const who = homeRole(role);
  if (who.sales) return { kind: "followUps", heading: "Seguimientos", section: "ventas", empty: "No hay seguimientos programados." };
  if (who.ops) return { kind: "upcoming", heading: "Próximas salidas", section: who.main, empty: "Sin viajes próximos." };
  return { kind: "balances", heading: "Cobros pendientes", section: who.main, empty: "No hay cobros pendientes." };
}

/** The badge of a follow-up in the left column. */
export function followUpBadge(lead: Pick<LeadRecord, "nextFollowUp">, today: string): { text: string; late: boolean } {
  const day = dayOf(lead.nextFollowUp);
  if (day < today) return { text: "Atrasado", late: true };
  if (day === today) return { text: "Hoy", late: false };
  return { text: dayMonthLabel(day), late: false };
}

/** The line under a follow-up's name: latest quote title, else program name, else origin. */
export function followUpLine(lead: LeadRecord, tours: AgencySnapshot["tours"]): string {
  const program = lead.tourId ? tours.find((t) => t.id === lead.tourId) : undefined;
  return fieldText(latestQuote(lead)?.title) || fieldText(program?.name) || fieldText(lead.origin);
}
