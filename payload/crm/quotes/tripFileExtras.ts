// What a trip file shows besides the lead itself, computed from the snapshot each time the
// screen is drawn: the supplier allotments the trip may use, the departure's return day and
// the services the traveller sees.
import { paidCents } from "./payments";
import type { NoticeJob, WhatsAppConsent } from "./types";
import { consentInForce, scheduledNotices } from "./whatsapp";
import { handlesTripMoney, sellsTrips } from "./tripRoles";
import { compareText, todayLima, type AgencySnapshot, type AllotmentRecord, type DateText, type LeadRecord, type ServicioEstado } from "../core";
import { tripIncome, type TripIncome } from "./commissionAction";

/** An allotment as one trip file sees it: without the other trips' holds. */
export interface AllotmentShare extends Omit<AllotmentRecord, "holds"> {
  /** Units nobody holds. */
  left: number;
  /** Units held for this lead (0 when none). */
  mine: number;
}

export interface TripService {
  detalle: string;
  inicio: DateText;
  estado: ServicioEstado;
}

export interface TripFileExtras {
  /** Administrators and sellers: the WhatsApp consent while it is for the lead's phone. */
  subscription?: WhatsAppConsent;
  /** Administrators and sellers: the automatic notices of the lead; otherwise empty. */
  jobs: NoticeJob[];
  slots: AllotmentShare[];
  /** Administrators and finance: who sold the trip (the assigned user's name), else "". */
  seller: string;
  /** Administrators and finance: the trip's collected payments above 0. */
  income: TripIncome[];
  /** The agency's estimated commission rate in percent. */
  defaultPct: number;
  /** The return date of the lead's departure, when any. */
  lastDay?: DateText;
  services: TripService[];
}

export function allotmentShare(allotment: AllotmentRecord, leadId: string): AllotmentShare {
  const { holds, ...rest } = allotment;
  let held = 0;
  let mine = 0;
  for (const hold of holds) {
    held += hold.units;
    if (hold.id === leadId) mine += hold.units;
  }
  return { ...rest, left: allotment.capacity - held, mine };
}

/** A team member as the trip file names it: account id and display name. */
export interface TeamName {
  id: string;
  name: string;
}

/** The return date of the lead's departure (`salidaId`), when it has one. */
export function departureReturnDate(snapshot: Pick<AgencySnapshot, "salidas">, lead: Pick<LeadRecord, "salidaId">): DateText | undefined {
  const departure = lead.salidaId ? snapshot.salidas.find((s) => s.id === lead.salidaId) : undefined;
  return departure?.returnDate || undefined;
}

const sellers = sellsTrips;
const finance = handlesTripMoney;

/** The lead's `assignedTo`, as the name of the user when it is a user's id. */
function sellerOf(lead: LeadRecord, team: readonly TeamName[]): string {
  const assigned = lead.assignedTo ?? "";
  return team.find((m) => m.id === assigned)?.name ?? assigned;
}

export function tripFileExtras(
  snapshot: AgencySnapshot,
  lead: LeadRecord,
  role: string,
  today: DateText = todayLima(),
  team: readonly TeamName[] = [],
): TripFileExtras {
  const slots =
    role === "finanzas"
      ? []
      : snapshot.allotments
          .map((a) => allotmentShare(a, lead.id))
          .filter((s) => s.mine > 0 || s.date >= today)
          .sort((a, b) => compareText(a.date, b.date));
  const services = sellers(role)
    ? snapshot.servicios.filter((s) => s.leadId === lead.id && s.estado !== "Cancelado").map(({ detalle, inicio, estado }) => ({ detalle, inicio, estado }))
    : [];
  const mayNotify = sellers(role);
  return {
    subscription: mayNotify ? consentInForce(lead) : undefined,
    jobs: mayNotify ? scheduledNotices(lead, paidCents(lead, snapshot.pagos), today) : [],
    slots,
    seller: finance(role) ? sellerOf(lead, team) : "",
    income: finance(role) ? tripIncome(lead, snapshot.pagos) : [],
    defaultPct: Number.isFinite(snapshot.commissionPct) ? snapshot.commissionPct : 5,
    lastDay: departureReturnDate(snapshot, lead),
    services,
  };
}
