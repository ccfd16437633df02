// Roles and sections: what each role sees in the navigation and in the data.
import type { AgencySnapshot, LeadRecord } from "../../index";
import { isBooked } from "../../index";
import type { Role, UserRecord } from "./types";

export interface RoleInfo {
  label: string;
  /** Card title in the team dialog. */
  title: string;
  description: string;
  /** The "sees" line of the team dialog's card. */
  sees: string;
}

export const ROLES: Record<Role, RoleInfo> = {
  admin: { label: "Administrador", title: "Administrador", description: "Todo el CRM + equipo", sees: "Acceso total" },
  ventas: {
    label: "Vendedor",
    title: "Vendedor",
    description: "Leads, pipeline y WhatsApp",
    sees: "Mi día · Servicios · Pipeline · Contactos · Catálogo",
  },
  operaciones: {
    label: "Operaciones",
    title: "Operaciones",
    description: "Salidas, pasajeros y guías",
    sees: "Mi día · Servicios · Pasajeros · Operaciones",
  },
  finanzas: {
    label: "Contabilidad",
    title: "Contabilidad",
    description: "Cobros, pagos y reportes",
    sees: "Mi día · Servicios · Cobros · Reportes",
  },
};

/** Order of the role cards in the team dialog. */
export const TEAM_DIALOG_ROLES: Role[] = ["ventas", "operaciones", "finanzas", "admin"];

export function isRole(value: string): value is Role {
  return Object.prototype.hasOwnProperty.call(ROLES, value);
}

/** Label of a role as shown in the shell; unknown roles show as they are stored. */
export function roleLabel(role: string): string {
  return isRole(role) ? ROLES[role].label : role;
}

export type SectionKey =
  | "dashboard"
  | "bandeja"
  | "expedientes"
  | "contactos"
  | "ventas"
  | "servicios"
  | "operaciones"
  | "pasajeros"
  | "catalogo"
  | "gerencia"
  | "finanzas"
  | "reportes"
  | "ajustes";

export type SectionGroup = "Principal" | "Viajes" | "Gestión";

export interface SectionInfo {
  key: SectionKey;
  label: string;
  group: SectionGroup;
  /** Placeholder of the top bar's search field; null when the section has no search. */
  searchPlaceholder: string | null;
}

/** Every section in navigation order within its group. */
export const SECTIONS: SectionInfo[] = [
  { key: "dashboard", label: "Mi día", group: "Principal", searchPlaceholder: null },
  { key: "bandeja", label: "Bandeja", group: "Principal", searchPlaceholder: null },
  { key: "expedientes", label: "Expedientes", group: "Principal", searchPlaceholder: "Cliente, código o destino" },
  { key: "contactos", label: "Clientes", group: "Principal", searchPlaceholder: "Buscar cliente" },
  { key: "ventas", label: "Ventas", group: "Principal", searchPlaceholder: "Buscar cliente" },
  { key: "servicios", label: "Servicios", group: "Viajes", searchPlaceholder: "Cliente, servicio o código" },
  { key: "operaciones", label: "Salidas", group: "Viajes", searchPlaceholder: "Buscar salida" },
  { key: "pasajeros", label: "Pasajeros", group: "Viajes", searchPlaceholder: "Buscar pasajero" },
  { key: "catalogo", label: "Catálogo", group: "Viajes", searchPlaceholder: "Buscar tour" },
  { key: "gerencia", label: "Gerencia", group: "Gestión", searchPlaceholder: null },
  { key: "finanzas", label: "Cobros", group: "Gestión", searchPlaceholder: "Buscar movimiento" },
  { key: "reportes", label: "Reportes", group: "Gestión", searchPlaceholder: null },
  { key: "ajustes", label: "Ajustes", group: "Gestión", searchPlaceholder: null },
];

export const SECTION_GROUPS: SectionGroup[] = ["Principal", "Viajes", "Gestión"];

export function sectionInfo(key: SectionKey): SectionInfo {
  return SECTIONS.find((s) => s.key === key)!;
}

const ROLE_SECTIONS: Record<Role, SectionKey[]> = {
  admin: [
    "dashboard",
    "bandeja",
    "gerencia",
    "expedientes",
    "servicios",
    "contactos",
    "ventas",
    "pasajeros",
    "operaciones",
    "finanzas",
    "reportes",
    "catalogo",
    "ajustes",
  ],
  ventas: ["dashboard", "bandeja", "expedientes", "servicios", "contactos", "ventas", "catalogo"],
  operaciones: ["dashboard", "expedientes", "servicios", "pasajeros", "operaciones"],
  finanzas: ["dashboard", "expedientes", "servicios", "finanzas", "reportes"],
};

/** The role's own section list; its first entry is where the role lands. */
export function sectionsFor(role: string): SectionKey[] {
  const list = isRole(role) ? ROLE_SECTIONS[role] : ROLE_SECTIONS.ventas;
  // "gerencia" and "ajustes" are for administrators only, whatever list a role falls back to.
  return role === "admin" ? list.slice() : list.filter((s) => s !== "gerencia" && s !== "ajustes");
}

/** Navigation rail content: the role's sections by group in table order; empty groups left out. */
export function navigationGroups(role: string): { group: SectionGroup; sections: SectionInfo[] }[] {
  const mine = new Set(sectionsFor(role));
  return SECTION_GROUPS.map((group) => ({
    group,
    sections: SECTIONS.filter((s) => s.group === group && mine.has(s.key)),
  })).filter((g) => g.sections.length > 0);
}

/** The section to show: the wanted one when the role has it, else the role's landing section. */
export function visibleSection(role: string, wanted: SectionKey): SectionKey {
  const list = sectionsFor(role);
  return list.includes(wanted) ? wanted : list[0];
}

/** Whether a lead belongs to an account: `assignedTo` holds its display name or its id. */
export function isAssignedTo(lead: LeadRecord, account: Pick<UserRecord, "id" | "name">): boolean {
  const owner = lead.assignedTo ?? "";
  return owner !== "" && (owner === account.name || owner === account.id);
}

/** The leads a role works with. */
export function roleLeads(snapshot: AgencySnapshot, role: string, account: Pick<UserRecord, "id" | "name"> | null): LeadRecord[] {
  if (role === "admin") return snapshot.leads;
  if (role === "operaciones" || role === "finanzas") return snapshot.leads.filter((l) => isBooked(l));
  if (!account) return [];
  return snapshot.leads.filter((l) => isAssignedTo(l, account));
}

export function canSeeMoney(role: string): boolean {
  return role !== "operaciones";
}

export function canEditPipeline(role: string): boolean {
  return role === "admin" || role === "ventas";
}

/** Team dialog, data tools of the account menu, "Gerencia" and "Ajustes". */
export function canManage(role: string): boolean {
  return role === "admin";
}

/** First letter of the first two words of the name, upper case. */
export function initials(name: string): string {
  return name
    .trim()
    .split(/\s+/)
    .filter(Boolean)
    .slice(0, 2)
    .map((w) => w[0]!.toUpperCase())
    .join("");
}
