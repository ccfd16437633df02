// The inbox as one role sees it: the team, the leads as inbox clients, the messages the role
// may read and, for administrators, the sales rows and goals. Built on every display and for
// every inbox command, so a command is checked against exactly what its screen could show.
import type { AcquisitionRecord, AgencySnapshot, ConversationRecord, DemoRotation, LeadRecord, PagoRecord, SalesTargets } from "../core";
import { fieldText, isBooked, latestQuote, limaDate, movementsByLead, todayLima, unitsToCents } from "../core";
import { leadFinance, normaliseWhatsAppNumber } from "../quotes";
import type { TeamMember } from "./team";

export interface InboxClient {
  id: string;
  name: string;
  /** As stored; "" when none. */
  phone: string;
  /** `normaliseWhatsAppNumber` of the phone: what a message's number is compared with. */
  whatsapp: string;
  route: string;
  /** A team member's id, another stored owner value, or "" for none. */
  owner: string;
  origin: string;
  acquisition?: AcquisitionRecord;
  stage: string;
  /** Lima date of `createdAt`. */
  created: string;
  booked: boolean;
  /** The lead's `inboxVersion`, 1 when absent. */
  version: number;
}

export interface SaleRow {
  id: string;
  name: string;
  route: string;
  created: string;
  booked: boolean;
  /** Travel date or "". */
  start: string;
  cc: string;
  /** The lead's value in cents. */
  value: number;
  paid: number;
  /** Trip margin in cents; absent when it cannot be computed. */
  margin?: number;
  score?: number;
}

export interface InboxBoard {
  admin: boolean;
  day: string;
  /** Administrators only; empty otherwise. */
  team: TeamMember[];
  demo: boolean;
  /** Administrators in the demo edition only. */
  rotation?: DemoRotation;
  clients: InboxClient[];
  chats: ConversationRecord[];
  sales: SaleRow[];
  targets: SalesTargets;
}

export const CUSTOM_ROUTE = "Viaje a medida";

/** The Lima date of a stored time: an instant read in Lima when it holds "T", else its first ten characters. */
export function limaDateOf(text: unknown): string {
  const value = fieldText(text);
  if (value.includes("T")) {
    const date = limaDate(value);
    if (date) return date;
  }
  return value.slice(0, 10);
}

/** The team member whose id or name is the stored owner, by id; else the stored value; "" for none. */
export function ownerOf(assignedTo: unknown, team: readonly TeamMember[]): string {
  const value = fieldText(assignedTo);
  if (!value) return "";
  return (team.find((m) => m.id === value) ?? team.find((m) => m.name === value))?.id ?? value;
}

function inboxClient(lead: LeadRecord, programs: ReadonlyMap<string, string>, team: readonly TeamMember[]): InboxClient {
  const program = lead.tourId ? programs.get(lead.tourId) : undefined;
  const version = Number(lead.inboxVersion);
  const phone = fieldText(lead.phone);
  return {
    id: lead.id,
    name: fieldText(lead.name),
    phone,
    whatsapp: normaliseWhatsAppNumber(phone),
    route: fieldText(latestQuote(lead)?.title) || fieldText(lead.inboxDestination) || program || CUSTOM_ROUTE,
    owner: ownerOf(lead.assignedTo, team),
    origin: fieldText(lead.origin),
    ...(lead.acquisition ? { acquisition: lead.acquisition } : {}),
    stage: fieldText(lead.stage),
    created: limaDateOf(lead.createdAt),
    booked: isBooked(lead),
    version: Number.isInteger(version) ? version : 1,
  };
}

function saleRow(lead: LeadRecord, programs: ReadonlyMap<string, string>, movements: ReadonlyMap<string, PagoRecord[]>): SaleRow {
  const program = lead.tourId ? programs.get(lead.tourId) : undefined;
  const value = Number(lead.value);
  const finance = leadFinance(lead, movements.get(lead.id) ?? []);
  return {
    id: lead.id,
    name: fieldText(lead.name),
    route: fieldText(latestQuote(lead)?.title) || program || CUSTOM_ROUTE,
    created: limaDateOf(lead.createdAt),
    booked: isBooked(lead),
    start: fieldText(lead.travelDate),
    cc: fieldText(lead.currency),
    value: Number.isFinite(value) ? unitsToCents(value) : 0,
    paid: finance.paid,
    ...(finance.margin !== null ? { margin: finance.margin } : {}),
    ...(typeof lead.review === "number" ? { score: lead.review } : {}),
  };
}

function salesRows(leads: readonly LeadRecord[], programs: ReadonlyMap<string, string>, movements: readonly PagoRecord[]): SaleRow[] {
  const byLead = movementsByLead(movements);
  return leads.map((l) => saleRow(l, programs, byLead));
}

/**
 * The inbox board of a role: administrators see every message, a seller only the messages tied
 * to one of the seller's own leads whose WhatsApp number is the message's number.
 */
export function buildInboxBoard(snapshot: AgencySnapshot, roleLeads: readonly LeadRecord[], role: string, team: readonly TeamMember[], demo: boolean): InboxBoard {
  const admin = role === "admin";
  const inbox = admin || role === "ventas";
  const programs = new Map(snapshot.tours.map((t) => [t.id, fieldText(t.name)]));
  const clients = inbox ? roleLeads.map((l) => inboxClient(l, programs, team)) : [];
  let chats: ConversationRecord[] = [];
  if (admin) chats = snapshot.conversations;
  else if (inbox) {
    const numbers = new Map(clients.map((c) => [c.id, c.whatsapp]));
    chats = snapshot.conversations.filter((c) => {
      const phone = fieldText(c.phone);
      return phone !== "" && numbers.get(fieldText(c.leadId)) === phone;
    });
  }
  return {
    admin,
    day: todayLima(),
    team: admin ? [...team] : [],
    demo: admin && demo,
    ...(admin && demo ? { rotation: snapshot.demoRotation ?? { version: 0, pool: [] } } : {}),
    clients,
    chats,
    sales: admin ? salesRows(roleLeads, programs, snapshot.pagos) : [],
    targets: admin ? snapshot.targets : {},
  };
}
