// Damaged copies of stored documents for the tests: a seeded generator that changes values
// anywhere in a document (objects where texts belong, null entries, numbers that JSON reads as
// infinities, arrays in place of records, keys such as "__proto__") and writes it as JSON text.
import type { AgencySnapshot } from "../../index";

/** A small seeded random source (mulberry32): the same seed gives the same sequence. */
export function seededRandom(seed: number): () => number {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// Written into the tree as texts and turned into bare number literals by `documentText`.
const HUGE = "@@1e400@@";
const NEGATIVE_HUGE = "@@-1e400@@";
const NEGATIVE_ZERO = "@@-0@@";
const literals: Record<string, string> = { [HUGE]: "1e400", [NEGATIVE_HUGE]: "-1e400", [NEGATIVE_ZERO]: "-0" };

/** JSON text of a document, with the number literals that only a text can carry. */
export function documentText(document: unknown): string {
  return JSON.stringify(document).replace(/"@@(-?1e400|-0)@@"/g, (_all, literal: string) => literals[`@@${literal}@@`]);
}

type Pick = <T>(list: readonly T[]) => T;

/** Values that have broken a screen or a save before, and their neighbours. */
function strangeValue(pick: Pick, original: unknown): unknown {
  const options: (() => unknown)[] = [
    () => ({ id: "x" }),
    () => ({ toString: 1, valueOf: 1 }),
    () => ({ toString: {}, name: { id: "y" } }),
    () => null,
    () => [],
    () => [null],
    () => [1, { a: 1 }, "texto"],
    () => HUGE,
    () => NEGATIVE_HUGE,
    () => NEGATIVE_ZERO,
    () => "",
    () => "texto",
    () => "12",
    () => " 7.5 ",
    () => "x".repeat(500),
    () => true,
    () => false,
    () => 0,
    () => -3.5,
    () => 2 ** 60,
    () => [original],
    () => (original !== null && typeof original === "object" ? Object.values(original) : { value: original }),
    () => {
      const record: Record<string, unknown> = { id: "proto" };
      defineOwn(record, "__proto__", { name: { id: "p" }, stage: "perdido" });
      return record;
    },
  ];
  return pick(options)();
}

interface Slot {
  parent: Record<string, unknown> | unknown[];
  key: string | number;
}

/** Every place in the tree that holds a value, records and lists included. */
function slots(node: unknown, found: Slot[] = []): Slot[] {
  if (Array.isArray(node)) {
    node.forEach((value, index) => {
      found.push({ parent: node, key: index });
      slots(value, found);
    });
  } else if (node !== null && typeof node === "object") {
    for (const key of Object.keys(node)) {
      found.push({ parent: node as Record<string, unknown>, key });
      slots((node as Record<string, unknown>)[key], found);
    }
  }
  return found;
}

function defineOwn(target: Record<string, unknown>, key: string, value: unknown): void {
  Object.defineProperty(target, key, { value, writable: true, enumerable: true, configurable: true });
}

/** One change at a random place of the tree. */
function mutateOnce(root: Record<string, unknown>, random: () => number): void {
  const pick: Pick = (list) => list[Math.floor(random() * list.length)];
  const all = slots(root);
  if (all.length === 0) return;
  const { parent, key } = pick(all);
  const value = (parent as Record<string | number, unknown>)[key];
  const roll = random();
  if (Array.isArray(parent)) {
    const index = key as number;
    if (roll < 0.15) parent.splice(index, 1);
    else if (roll < 0.3) parent.splice(index, 0, pick([null, 7, "x", [], HUGE]));
    else if (roll < 0.4) parent.splice(index, 0, structuredClone(value));
    else parent[index] = strangeValue(pick, value);
    return;
  }
  if (roll < 0.12) {
    delete parent[key as string];
  } else if (roll < 0.24) {
    // Keys that name the prototype or its methods: harmless in JSON, dangerous when assigned.
    const target = value !== null && typeof value === "object" && !Array.isArray(value) ? (value as Record<string, unknown>) : parent;
    defineOwn(target, pick(["__proto__", "constructor", "toString", "hasOwnProperty", "valueOf"]), strangeValue(pick, undefined));
  } else {
    defineOwn(parent, key as string, strangeValue(pick, value));
  }
}

/** A damaged copy of a document: one to `most` changes at random places. */
export function mutatedDocument(document: unknown, random: () => number, most = 4): Record<string, unknown> {
  const copy = structuredClone(document) as Record<string, unknown>;
  const times = 1 + Math.floor(random() * most);
  for (let i = 0; i < times; i++) mutateOnce(copy, random);
  return copy;
}

/** A document of every kind of record, with the optional parts the sample agency lacks. */
export function everyRecordKind(): Partial<AgencySnapshot> & Record<string, unknown> {
  return {
    leads: [
      {
        id: "lead-a",
        name: "Ana Prueba",
        phone: "+51 999 000 111",
        email: "ana@example.com",
        origin: "Web",
        stage: "reserva_confirmada",
        tourId: "tour-a",
        travelDate: "2026-12-20",
        numPassengers: 2,
        value: 1200.5,
        currency: "USD",
        notes: "Prefiere ventana",
        custom_data: { talla: "M", edad: 30, vegano: true },
        nationality: "Peruana",
        preferredLanguage: "Inglés",
        assignedTo: "u1",
        pickupHotel: "Hotel Plaza",
        physicalRestrictions: "",
        dietaryRestrictions: ["sin gluten"],
        tags: ["VIP", "camp:verano"],
        interactions: [{ id: "i1", type: "nota", date: "2026-11-01T15:00:00.000Z", notes: "Llamó", createdBy: "Gerencia" }],
        createdAt: "2026-10-01T15:00:00.000Z",
        salidaId: "salida-a",
        nextFollowUp: "2026-11-03",
        lastContact: "2026-11-01T15:00:00.000Z",
        review: 5,
        followRevision: 1,
        inboxVersion: 2,
        inboxDestination: "Cusco",
        acquisition: { source: "instagram", tag: "verano", offer: "tour-a", channel: "Meta Ads", version: 3 },
        whatsapp: {
          phone: "51999000111",
          source: "En oficina",
          enabled: "2026-11-01",
          follow: true,
          survey: false,
          history: [{ key: "reserva-1", event: "reserva", date: "2026-11-02", amount: 5000, state: "Simulado" }],
        },
        trip: {
          quotes: [
            {
              title: "Cusco clásico",
              start: "2026-12-20",
              valid: "2026-11-30",
              people: 2,
              currency: "USD",
              items: [{ kind: "Tour", time: "08:00", title: "City tour", detail: "", day: 1, until: 1, price: 12000, perPerson: true }],
              includes: "Guía",
              excludes: "Vuelos",
              terms: "",
            },
          ],
          notices: [{ kind: "Reserva", channel: "WhatsApp", date: "2026-11-02", text: "Reserva lista", revision: 1 }],
          bill: { type: "Factura", customer: "Ana SAC", ruc: "20123456789", address: "Lima", reference: "" },
        },
      },
    ],
    conversations: [{ id: "c1", phone: "51999000111", leadId: "lead-a", message: "Hola", at: "2026-11-01 10:00", done: "2026-11-01 10:05", authorId: "u1", author: "Gerencia", answer: "Hola Ana" }],
    targets: { "2026-12-USD": 500000 },
    allotments: [{ id: "al1", provider: "Andes Bus", service: "Bus Cusco", contact: "", date: "2026-12-20", capacity: 10, unit: "Asientos", holds: [{ id: "lead-a", units: 2 }], rev: 2 }],
    servicios: [{ id: "sv1", leadId: "lead-a", tipo: "Hotel", detalle: "Dos noches", inicio: "2026-12-20", fin: "2026-12-22", proveedor: "Hotel Plaza", codigo: "HP-1", estado: "Confirmado", notas: "" }],
    passengers: [{ id: "pa1", name: "Ana Prueba", birthDate: "1990-01-01", dietaryRestrictions: ["sin gluten"], language: "Inglés", salidaId: "salida-a", leadId: "lead-a", custom_data: { talla: "M" }, createdAt: "2026-11-01T15:00:00.000Z" }],
    salidas: [{ id: "salida-a", code: "CUS-1220", tourId: "tour-a", departureDate: "2026-12-20", type: "Reserva privada", status: "Confirmada", capacity: 12, checklist: { pasaportes: true }, leadId: "lead-a", custom_data: { programa: "Cusco clásico" }, createdAt: "2026-11-01T15:00:00.000Z" }],
    pagos: [
      { id: "pg1", date: "2026-11-02", type: "Pago Cliente - Adelanto", concept: "Adelanto", amount: 300, currency: "USD", exchange_rate: 3.75, amount_usd: 300, amount_pen: 1125, method: "Transferencia", status: "Pagado", leadId: "lead-a", receipt: "R-1", custom_data: {}, createdAt: "2026-11-02T15:00:00.000Z" },
      { id: "pg2", date: "2026-11-03", type: "Pago a Guía/Equipo", concept: "Comisión", amount: 15, currency: "USD", method: "Otro", status: "Pendiente", leadId: "lead-a", commission: { paymentId: "pg1", seller: "Gerencia", rate: 500 }, createdAt: "2026-11-03T15:00:00.000Z" },
    ],
    tours: [{ id: "tour-a", name: "Cusco clásico", durationDays: 4, type: "Cultural", pricePEN: 2250, priceUSD: 600, costBase: 300, description: "", itineraryES: "Día 1", includes: "", excludes: "", minPassengers: 1, maxPassengers: 20, active: true, published: true, webOwner: "", version: 2, createdAt: "2026-01-01T00:00:00.000Z" }],
    notifications: [{ id: "n1", type: "pago_pagado", message: 'Pago "Adelanto" marcado como Pagado', read: false, createdAt: "2026-11-02T15:00:00.000Z", relatedId: "pg1" }],
    custom_fields: [{ id: "talla", label: "Talla", type: "select", module: "ventas", options: "S, M, L", required: false, createdAt: "2026-01-01T00:00:00.000Z" }],
    teamUsers: [{ id: "t1", name: "Equipo" }],
    commissionPct: 7,
    campaignSpend: { verano: 120.5 },
  };
}
