// The agency team used by the inbox, the contact form and the reports.
import { DEMO_ACCOUNT_ID, DEMO_ACCOUNT_NAME, DEMO_SELLERS } from "../core/index";

export interface TeamMember {
  /** Account id. */
  id: string;
  /** Display name. */
  name: string;
  /** A seller (role "ventas"). */
  sales: boolean;
  /** May receive work. */
  active: boolean;
}

interface AccountLike {
  id: string;
  name: string;
  role: string;
  active: boolean;
  mustChangePassword?: boolean;
}

/** Local edition: every "admin" or "ventas" account in account order. */
export function teamFromAccounts(accounts: readonly AccountLike[]): TeamMember[] {
  return accounts
    .filter((a) => a.role === "admin" || a.role === "ventas")
    .map((a) => ({ id: a.id, name: a.name, sales: a.role === "ventas", active: a.active !== false && !a.mustChangePassword }));
}

/** Demo edition: the administrator "u1" (not a seller) and the sellers "v1" and "v2". */
export const DEMO_TEAM: readonly TeamMember[] = [
  { id: DEMO_ACCOUNT_ID, name: DEMO_ACCOUNT_NAME, sales: false, active: true },
  ...DEMO_SELLERS.map((s) => ({ id: s.id, name: s.name, sales: true, active: true })),
];

/**
 * How a member is named in choices and lists: the name; the end of the id when another member
 * shares the name; " · Gerencia" for a member who is not a seller; " · No disponible" when inactive.
 */
export function memberLabel(member: TeamMember, team: readonly TeamMember[]): string {
  let label = member.name;
  if (team.some((m) => m.id !== member.id && m.name === member.name)) label += " · " + member.id.slice(-5);
  if (!member.sales) label += " · Gerencia";
  if (!member.active) label += " · No disponible";
  return label;
}

/** The active sellers, in team order. */
export function activeSellers(team: readonly TeamMember[]): TeamMember[] {
  return team.filter((m) => m.sales && m.active);
}

/** The demo edition's fixed team, else every administrator and seller account. */
export function agencyTeam(accounts: readonly AccountLike[], demo: boolean): TeamMember[] {
  return demo ? [...DEMO_TEAM] : teamFromAccounts(accounts);
}
