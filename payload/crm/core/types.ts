// The agency snapshot: one JSON document with every business record.
// Field names are the stored names (a mix of camelCase, snake_case and
// Spanish words) and must not be renamed: stored copies, backups and
// workbooks use them. Normalisation copies records field by field with
// spread, so fields this type does not list survive a load/save round trip.
import type { StageKey } from "../sales/stages";
import type { TripFile, WhatsAppConsent } from "../quotes/types";
import type { Currency, DateText, Instant } from "./valueTypes";

export type { StageKey } from "../sales/stages";
export type { Currency, DateText, Instant } from "./valueTypes";

/** Custom field id → value entered for that field. */
export type CustomData = Record<string, string | number | boolean>;

export type PreferredLanguage = "Español" | "Inglés" | "Francés" | "Portugués";

export type InteractionType = "nota" | "llamada" | "whatsapp" | "email" | "cotizacion";

/** One entry of a lead's history (newest first in `interactions`). */
export interface InteractionRecord {
  id: string;
  type: InteractionType;
  date: Instant;
  notes: string;
  /** Display name of the author. */
  createdBy: string;
}

/** Campaign attribution of a web or campaign enquiry. */
export interface AcquisitionRecord {
  source: string;
  tag: string;
  offer: string;
  channel: string;
  /** Program version at the time; absent when the program was never saved through the editor. */
  version?: number;
}

/** One customer or group enquiry and, once booked, the trip. */
export interface LeadRecord {
  id: string;
  name: string;
  email?: string;
  phone?: string;
  /** "WhatsApp", "Oficina", "Meta Ads", "TikTok", "Web", "Referido" or "Otro". */
  origin: string;
  stage: StageKey;
  tourId?: string;
  travelDate?: DateText;
  numPassengers: number;
  /** Units of `currency`; 0 means not priced. */
  value: number;
  currency: Currency;
  notes?: string;
  custom_data?: CustomData;
  nationality?: string;
  /** "Español" (default), "Inglés", "Francés" or "Portugués". */
  preferredLanguage: string;
  /** Account id, or a display name in older records. */
  assignedTo?: string;
  pickupHotel?: string;
  physicalRestrictions?: string;
  dietaryRestrictions: string[];
  tags: string[];
  interactions: InteractionRecord[];
  createdAt: Instant;
  salidaId?: string;
  /** Date or instant; readers use its first ten characters. */
  nextFollowUp?: string;
  lastContact?: Instant;
  paymentReceivedAt?: Instant;
  finishedOn?: DateText;
  /** 1..5, 5 excellent. */
  review?: number;
  trip?: TripFile;
  whatsapp?: WhatsAppConsent;
  followRevision?: number;
  acquisition?: AcquisitionRecord;
  inboxDestination?: string;
  /** Change counter of the inbox assignment; 1 when absent. */
  inboxVersion?: number;
}

/** One incoming inbox message. */
export interface ConversationRecord {
  id: string;
  /** International digits without "+". */
  phone: string;
  /** Linked lead, or "" when not linked yet. */
  leadId: string;
  message: string;
  /** Lima wall time "YYYY-MM-DD HH:MM", optionally with ":SS". */
  at: string;
  /** When it was answered or closed: a date, optionally followed by a time. */
  done?: string;
  authorId?: string;
  author?: string;
  answer?: string;
}

export type PassengerLanguage = PreferredLanguage;

export interface PassengerRecord {
  id: string;
  name: string;
  birthDate?: DateText;
  nationality?: string;
  passportNumber?: string;
  passportExpiry?: DateText;
  dietaryRestrictions?: string[];
  medicalNotes?: string;
  emergencyName?: string;
  emergencyPhone?: string;
  emergencyRelation?: string;
  language?: string;
  salidaId?: string;
  leadId?: string;
  custom_data?: CustomData;
  createdAt: Instant;
}

export type SalidaType = "Salida programada" | "Reserva privada" | "Grupo cerrado";
export type SalidaStatus = "Planificada" | "Confirmada" | "En curso" | "Completada" | "Cancelada";
export type SalidaChecklistKey =
  | "pasaportes"
  | "dietas"
  | "hotel_recojo"
  | "tickets"
  | "guia_confirmado"
  | "transporte"
  | "briefing_cliente";

/** A departure. */
export interface SalidaRecord {
  id: string;
  code: string;
  tourId: string;
  departureDate: DateText;
  returnDate?: DateText;
  type: SalidaType;
  status: SalidaStatus;
  guide?: string;
  transport?: string;
  pickupHotel?: string;
  /** Seats; 12 when not given. */
  capacity: number;
  notes?: string;
  ticket_number?: string;
  train_provider?: string;
  transport_provider?: string;
  /** Missing keys are false. */
  checklist?: Partial<Record<SalidaChecklistKey, boolean>>;
  leadId?: string;
  /** `programa` holds the program title of a departure created from a trip file. */
  custom_data?: CustomData;
  createdAt: Instant;
}

export type PagoType =
  | "Pago Cliente - Adelanto"
  | "Pago Cliente - Saldo"
  | "Pago a Proveedor"
  | "Pago a Guía/Equipo"
  | "Gasto operativo";
export type PagoMethod = "Transferencia" | "Yape/Plin" | "Efectivo" | "Tarjeta" | "Depósito" | "Otro";
export type PagoStatus = "Pendiente" | "Pagado" | "Parcial" | "Anulado";

export interface PagoCommission {
  /** The customer payment the commission is computed on. */
  paymentId: string;
  seller: string;
  /** Hundredths of a percent, 1..10000. */
  rate: number;
}

/** One money movement. */
export interface PagoRecord {
  id: string;
  date: DateText;
  dueDate?: DateText;
  type: PagoType;
  concept: string;
  /** Units of `currency`. */
  amount: number;
  currency: Currency;
  /** Soles per dollar used; readers fall back to 3.75 when absent. */
  exchange_rate?: number;
  /** Converted amounts, two decimals; absent on sample and imported movements. */
  amount_usd?: number;
  amount_pen?: number;
  method: PagoMethod;
  status: PagoStatus;
  salidaId?: string;
  leadId?: string;
  notes?: string;
  receipt?: string;
  commission?: PagoCommission;
  voidReason?: string;
  custom_data?: CustomData;
  createdAt: Instant;
}

export type TourType = "Cultural" | "Aventura" | "Naturaleza" | "Luxury" | "Clásico";
export type TourDifficulty = "Fácil" | "Media" | "Difícil";

/** A catalog program. The order of `tours` is significant. */
export interface TourRecord {
  id: string;
  name: string;
  durationDays: number;
  type: TourType;
  /** Price per person in units; 0 means no price in that currency. */
  pricePEN: number;
  priceUSD: number;
  /** Base cost per person in dollars. */
  costBase: number;
  cost_guide?: number;
  cost_transport?: number;
  cost_tickets?: number;
  description?: string;
  itineraryES?: string;
  itineraryEN?: string;
  includes?: string;
  excludes?: string;
  difficulty?: TourDifficulty;
  minPassengers?: number;
  maxPassengers?: number;
  active: boolean;
  published?: boolean;
  /** Account id of the seller for web enquiries; empty means management. */
  webOwner?: string;
  /** Absent until the first save through the program editor. */
  version?: number;
  createdAt: Instant;
}

export type ServicioTipo = "Tour" | "Hotel" | "Vuelo" | "Paquete";
export type ServicioEstado = "Por solicitar" | "Solicitado" | "Confirmado" | "Cancelado";

/** A supplier service of a trip. */
export interface ServicioRecord {
  id: string;
  leadId: string;
  tipo: ServicioTipo;
  detalle: string;
  inicio: DateText;
  fin: DateText;
  proveedor: string;
  codigo: string;
  estado: ServicioEstado;
  notas: string;
}

export type AllotmentUnit = "Asientos" | "Habitaciones" | "Entradas" | "Plazas";

/** Units held by one booking; `id` is the lead id. */
export interface AllotmentHold {
  id: string;
  units: number;
}

/** A block of supplier capacity. */
export interface AllotmentRecord {
  id: string;
  provider: string;
  service: string;
  contact: string;
  date: DateText;
  capacity: number;
  unit: AllotmentUnit;
  holds: AllotmentHold[];
  /** Change counter, +1 at every change of the holds. */
  rev: number;
}

export interface NotificationRecord {
  id: string;
  type: "pago_pagado";
  message: string;
  read: boolean;
  createdAt: Instant;
  /** The payment's id. */
  relatedId: string;
}

export type CustomFieldType = "text" | "number" | "select" | "checkbox";
export type CustomFieldModule = "ventas" | "pasajeros" | "salidas" | "finanzas";

export interface CustomFieldRecord {
  id: string;
  label: string;
  type: CustomFieldType;
  module: CustomFieldModule;
  /** For "select": the choices as one comma-separated text. */
  options?: string;
  required: boolean;
  createdAt: Instant;
}

/** Practice rotation of the demo inbox (never kept by normalisation). */
export interface DemoRotation {
  version: number;
  /** Seller ids in rotation order, no duplicates. */
  pool: string[];
  last?: string;
}

/** Goal key "YYYY-MM-CUR" → positive integer cents. */
export type SalesTargets = Record<string, number>;

/** The whole agency document, as held in memory after normalisation. */
export interface AgencySnapshot {
  leads: LeadRecord[];
  conversations: ConversationRecord[];
  targets: SalesTargets;
  allotments: AllotmentRecord[];
  servicios: ServicioRecord[];
  passengers: PassengerRecord[];
  salidas: SalidaRecord[];
  pagos: PagoRecord[];
  tours: TourRecord[];
  notifications: NotificationRecord[];
  custom_fields: CustomFieldRecord[];
  /** Kept unchanged; no screen reads or writes it; left out of backups. */
  teamUsers: unknown[];
  /** Estimated commission rate in percent. */
  commissionPct: number;
  /** Campaign key → advertising spend in dollars. */
  campaignSpend: Record<string, number>;
  /** Demo edition only; dropped by normalisation. */
  demoRotation?: DemoRotation;
}

/** The five collections of a brand-new agency. */
export type EmptySnapshot = Pick<AgencySnapshot, "leads" | "passengers" | "salidas" | "pagos" | "tours">;
