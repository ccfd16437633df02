// The stored fields of every record of the snapshot by kind: what normalisation reads as text,
// as a number, as a list or as a nested record. Fields not listed are kept as plain JSON.
import type { FieldRule, RecordShape } from "./storedValues";

const text: FieldRule = { kind: "text" };
const requiredText: FieldRule = { kind: "text", required: true };
const number: FieldRule = { kind: "number" };
const numberOr = (fallback: number): FieldRule => ({ kind: "number", fallback });
const splitTexts: FieldRule = { kind: "texts", splitText: true };
const customData: FieldRule = { kind: "data" };
const texted = (...names: string[]): Record<string, FieldRule> => Object.fromEntries(names.map((name) => [name, text]));

const interactionShape: RecordShape = texted("id", "type", "date", "notes", "createdBy");

const quoteItemShape: RecordShape = {
  ...texted("kind", "detail"),
  time: requiredText,
  title: requiredText,
  day: number,
  until: number,
  price: number,
};

const quoteShape: RecordShape = {
  ...texted("title", "start", "valid", "currency", "includes", "excludes", "terms"),
  people: number,
  items: { kind: "records", fields: quoteItemShape, required: true },
};

const tripShape: RecordShape = {
  quotes: { kind: "records", fields: quoteShape, required: true },
  notices: { kind: "records", fields: { ...texted("kind", "channel", "date", "text", "done"), revision: number }, required: true },
  bill: { kind: "record", fields: texted("type", "customer", "ruc", "address", "reference") },
};

const consentShape: RecordShape = {
  ...texted("phone", "source", "enabled"),
  history: { kind: "records", fields: { ...texted("key", "event", "date", "state"), amount: number } },
};

export const lead: RecordShape = {
  ...texted(
    "id", "email", "phone", "origin", "tourId", "travelDate", "currency", "notes", "nationality", "assignedTo",
    "pickupHotel", "physicalRestrictions", "createdAt", "salidaId", "nextFollowUp", "lastContact",
    "paymentReceivedAt", "finishedOn", "inboxDestination",
  ),
  name: requiredText,
  numPassengers: numberOr(1),
  value: numberOr(0),
  review: number,
  followRevision: number,
  inboxVersion: number,
  custom_data: customData,
  dietaryRestrictions: { kind: "texts", required: true },
  tags: { kind: "texts", required: true },
  interactions: { kind: "records", fields: interactionShape, required: true },
  trip: { kind: "record", fields: tripShape },
  whatsapp: { kind: "record", fields: consentShape },
  acquisition: { kind: "record", fields: { ...texted("source", "tag", "offer", "channel"), version: number } },
};

export const conversation: RecordShape = {
  ...texted("id", "leadId", "done", "authorId", "author", "answer"),
  phone: requiredText,
  message: requiredText,
  at: requiredText,
};

export const passenger: RecordShape = {
  ...texted(
    "id", "name", "birthDate", "nationality", "passportNumber", "passportExpiry", "medicalNotes", "emergencyName",
    "emergencyPhone", "emergencyRelation", "language", "salidaId", "leadId", "createdAt",
  ),
  dietaryRestrictions: splitTexts,
  custom_data: customData,
};

export const salida: RecordShape = {
  ...texted(
    "id", "code", "tourId", "departureDate", "returnDate", "type", "status", "guide", "transport", "pickupHotel",
    "notes", "ticket_number", "train_provider", "transport_provider", "leadId", "createdAt",
  ),
  capacity: numberOr(12),
  checklist: { kind: "object" },
  custom_data: customData,
};

export const pago: RecordShape = {
  ...texted(
    "id", "date", "dueDate", "type", "concept", "currency", "method", "status", "salidaId", "leadId", "notes",
    "receipt", "voidReason", "createdAt",
  ),
  amount: numberOr(0),
  exchange_rate: number,
  amount_usd: number,
  amount_pen: number,
  commission: { kind: "record", fields: { ...texted("paymentId", "seller"), rate: number } },
  custom_data: customData,
};

export const tour: RecordShape = {
  ...texted("id", "name", "type", "description", "itineraryES", "itineraryEN", "includes", "excludes", "difficulty", "webOwner", "createdAt"),
  pricePEN: numberOr(0),
  priceUSD: numberOr(0),
  costBase: numberOr(0),
  ...Object.fromEntries(
    ["durationDays", "cost_guide", "cost_transport", "cost_tickets", "minPassengers", "maxPassengers", "version"].map((name) => [name, number]),
  ),
};

export const servicio: RecordShape = texted("id", "leadId", "tipo", "detalle", "inicio", "fin", "proveedor", "codigo", "estado", "notas");

export const allotment: RecordShape = {
  ...texted("id", "provider", "service", "contact", "date", "unit"),
  capacity: number,
  rev: number,
  holds: { kind: "records", fields: { id: text, units: number } },
};

export const notification: RecordShape = texted("id", "type", "message", "createdAt", "relatedId");
export const customField: RecordShape = texted("id", "label", "type", "module", "options", "createdAt");
