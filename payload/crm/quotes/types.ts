// Stored shape of a lead's trip file: quote versions, notices, billing data
// and the WhatsApp authorisation. Types only; the rules live beside the
// screens and actions that use them.
import type { Currency, DateText, Instant } from "../core/valueTypes";

export type QuoteItemKind = "Tour" | "Hotel" | "Vuelo" | "Paquete";

/** One dated service line of a quote version. */
export interface QuoteItem {
  kind: QuoteItemKind;
  /** Local time "HH:MM" (00:00..23:59), or the empty text. */
  time: string;
  title: string;
  detail: string;
  /** First trip day of the service, day 1 = the version's `start`. */
  day: number;
  /** Last trip day of the service, `day` ≤ `until` ≤ 365. */
  until: number;
  /** Integer cents; 0 shows as "Incluido"; −1 only transiently in the editor. */
  price: number;
  /** true: `price` is per traveller; false: for the whole group. */
  perPerson: boolean;
}

/** One saved quote version; its group total is always computed, never stored. */
export interface QuoteVersion {
  title: string;
  start: DateText;
  valid: DateText;
  people: number;
  currency: Currency;
  items: QuoteItem[];
  includes: string;
  excludes: string;
  terms: string;
}

export type TripNoticeKind =
  | "Cotización"
  | "Itinerario"
  | "Seguimiento"
  | "Reserva"
  | "Saldo"
  | "Salida"
  | "Personalizado";

export type TripNoticeChannel = "WhatsApp" | "Correo" | "Oficina";

/** A dated message kept pending until someone delivers it by hand. */
export interface TripNotice {
  kind: TripNoticeKind;
  channel: TripNoticeChannel;
  /** Day the notice is due. */
  date: DateText;
  text: string;
  /** Number of quote versions of the trip file when the notice was saved. */
  revision: number;
  /** Instant of the registered delivery; absent while pending. */
  done?: Instant;
  /** true once the notice no longer applies. */
  archived?: boolean;
}

export type BillingType = "Factura" | "Boleta";

export interface BillingDraft {
  type: BillingType;
  customer: string;
  ruc: string;
  address: string;
  /** Series and number of the issued document (e.g. F001-123), or empty. */
  reference: string;
}

export type NoticeEvent = "reserva" | "abono" | "saldo" | "salida" | "seguimiento" | "encuesta";
export type NoticeJobState = "Simulado" | "Vencido" | "Para hoy" | "Programado";

export interface NoticeJob {
  key: string;
  event: NoticeEvent;
  date: DateText;
  /** Cents, for "saldo" and "abono". */
  amount?: number;
  state: NoticeJobState;
}

export type WhatsAppConsentSource = "En oficina" | "Formulario" | "Chat del cliente";

/** The lead's authorisation of automatic WhatsApp notices. */
export interface WhatsAppConsent {
  /** Authorised number as international digits. */
  phone: string;
  source: WhatsAppConsentSource;
  /** Date from which automatic notices count. */
  enabled: DateText;
  follow: boolean;
  survey: boolean;
  history: NoticeJob[];
}

/** The lead's `trip`: absent until the first version or notice. */
export interface TripFile {
  /** Oldest first; a version's number is its 1-based position. */
  quotes: QuoteVersion[];
  /** Oldest first; a notice's position is its index. */
  notices: TripNotice[];
  /** Absent until saved. */
  bill?: BillingDraft;
}
