// The services section: the supplier services of the trips a person may see, requested,
// confirmed or cancelled by hand. A booking creates them "Por solicitar"; a confirmation needs
// the supplier and its booking code.
import type { AgencySnapshot, LeadRecord, ServicioEstado, ServicioRecord, ServicioTipo } from "../core";
import { fieldText, formatDate, isRealDate, newId } from "../core";

/** The kind tiles, in their order. */
export const SERVICE_KINDS: readonly { tipo: ServicioTipo; label: string }[] = [
  { tipo: "Paquete", label: "Paquetes" },
  { tipo: "Vuelo", label: "Vuelos" },
  { tipo: "Hotel", label: "Hoteles" },
  { tipo: "Tour", label: "Tours" },
];

export const SERVICE_STATES: readonly ServicioEstado[] = ["Por solicitar", "Solicitado", "Confirmado", "Cancelado"];

export const SERVICE_MESSAGES = {
  check: "Revisa el cliente, el detalle y las fechas.",
  confirm: "Para confirmar, indica proveedor y código.",
  noLead: "Primero necesitas un cliente visible para tu área.",
  noMatch: "Sin coincidencias. Revisa los filtros y la búsqueda.",
  noServices: "Registra el primer servicio de un cliente.",
  noLeads: "No hay clientes visibles. Ventas puede agregar contactos y Operaciones verá reservas cerradas.",
} as const;

/** Everybody but finance records and edits services; finance only reads them. */
export function canEditServices(role: string): boolean {
  return role !== "finanzas";
}

/** The label of the description field for a kind of service. */
export function serviceDescriptionLabel(tipo: string): string {
  if (tipo === "Vuelo") return "Ruta y número de vuelo";
  if (tipo === "Hotel") return "Hotel y habitación";
  return "Destino y programa";
}

/** A new service: a package still to request, for the given lead ("" for none). */
export function emptyService(leadId: string): ServicioRecord {
  return { id: "", leadId, tipo: "Paquete", detalle: "", inicio: "", fin: "", proveedor: "", codigo: "", estado: "Por solicitar", notas: "" };
}

export interface ServiceFilters {
  /** Only this lead's services ("" for all visible leads). */
  scope: string;
  tipo: ServicioTipo | "";
  estado: ServicioEstado | "";
  /** The global search text. */
  search: string;
}

export interface ServiceRow {
  service: ServicioRecord;
  leadName: string;
  /** "{tipo} · {estado}". */
  heading: string;
  /** "{detalle} · {lead name}". */
  title: string;
  /** "{inicio} – {fin} · {proveedor} · {codigo}", dates as dd/mm/yyyy. */
  details: string;
}

/** The services of the visible leads, limited to one lead when a scope is given. */
export function scopedServices(servicios: readonly ServicioRecord[], visible: readonly LeadRecord[], scope: string): ServicioRecord[] {
  const ids = new Set(visible.map((l) => l.id));
  return servicios.filter((s) => ids.has(s.leadId) && (!scope || s.leadId === scope));
}

/** How many of the services are of each kind. */
export function serviceKindCounts(services: readonly ServicioRecord[]): Record<ServicioTipo, number> {
  const counts: Record<ServicioTipo, number> = { Paquete: 0, Vuelo: 0, Hotel: 0, Tour: 0 };
  for (const s of services) if (Object.prototype.hasOwnProperty.call(counts, s.tipo)) counts[s.tipo] += 1;
  return counts;
}

function row(service: ServicioRecord, leadName: string): ServiceRow {
  return {
    service,
    leadName,
    heading: `${service.tipo} · ${service.estado}`,
    title: `${service.detalle} · ${leadName}`,
    details: `${formatDate(service.inicio)} – ${formatDate(service.fin)} · ${fieldText(service.proveedor) || "Proveedor pendiente"} · ${fieldText(service.codigo) || "Sin código"}`,
  };
}

/**
 * The listed services: those of the visible leads (of one lead when scoped) of the chosen kind
 * and state whose lead name, description, supplier or code contains the search (letter case
 * ignored), ordered by start date (equal dates keep their stored order).
 */
export function serviceRows(servicios: readonly ServicioRecord[], visible: readonly LeadRecord[], filters: ServiceFilters): ServiceRow[] {
  const names = new Map(visible.map((l) => [l.id, fieldText(l.name)]));
  const needle = filters.search.trim().toLowerCase();
  return scopedServices(servicios, visible, filters.scope)
    .filter((s) => (!filters.tipo || s.tipo === filters.tipo) && (!filters.estado || s.estado === filters.estado))
    .filter((s) => !needle || [names.get(s.leadId), s.detalle, s.proveedor, s.codigo].some((t) => fieldText(t).toLowerCase().includes(needle)))
    .map((s, index) => ({ s, index }))
    .sort((a, b) => {
      const x = fieldText(a.s.inicio);
      const y = fieldText(b.s.inicio);
      return x < y ? -1 : x > y ? 1 : a.index - b.index;
    })
    .map(({ s }) => row(s, names.get(s.leadId) ?? ""));
}

/** What an empty list says: nothing matches, nothing recorded yet, or no visible lead at all. */
export function servicesEmptyText(servicesSeen: number, visibleLeads: number): string {
  if (servicesSeen > 0) return SERVICE_MESSAGES.noMatch;
  return visibleLeads > 0 ? SERVICE_MESSAGES.noServices : SERVICE_MESSAGES.noLeads;
}

/**
 * Saves a service from the form (texts trimmed): it must be for a visible lead, have a kind,
 * a state, a description and real dates with the end not before the start; a confirmed service
 * needs its supplier and booking code. A new service gets an id; a known one (of a visible lead too) is replaced in place.
 */
export function saveService(
  snapshot: AgencySnapshot,
  visible: readonly LeadRecord[],
  draft: ServicioRecord,
): { snapshot: AgencySnapshot; service: ServicioRecord } | { error: string } {
  const service: ServicioRecord = {
    id: fieldText(draft.id) || newId(),
    leadId: fieldText(draft.leadId),
    tipo: draft.tipo,
    detalle: fieldText(draft.detalle).trim(),
    inicio: fieldText(draft.inicio),
    fin: fieldText(draft.fin),
    proveedor: fieldText(draft.proveedor).trim(),
    codigo: fieldText(draft.codigo).trim(),
    estado: draft.estado,
    notas: fieldText(draft.notas).trim(),
  };
  const leadSeen = visible.some((l) => l.id === service.leadId);
  const kindKnown = SERVICE_KINDS.some((k) => k.tipo === service.tipo);
  const stateKnown = SERVICE_STATES.includes(service.estado);
  if (!leadSeen || !kindKnown || !stateKnown || !service.detalle || !isRealDate(service.inicio) || !isRealDate(service.fin) || service.fin < service.inicio) {
    return { error: SERVICE_MESSAGES.check };
  }
  if (service.estado === "Confirmado" && (!service.proveedor || !service.codigo)) return { error: SERVICE_MESSAGES.confirm };

  const stored = snapshot.servicios.find((s) => s.id === service.id);
  if (stored && !visible.some((l) => l.id === stored.leadId)) return { error: SERVICE_MESSAGES.check };
  const known = stored !== undefined;
  const servicios = known ? snapshot.servicios.map((s) => (s.id === service.id ? service : s)) : [...snapshot.servicios, service];
  return { snapshot: { ...snapshot, servicios }, service };
}
