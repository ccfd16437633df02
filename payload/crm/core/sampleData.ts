// The fictitious sample agency, built around today's Lima date. Every name,
// phone and address is invented: phones use the ranges reserved for fiction
// (+1 … 555-01xx and +44 7700 900xxx) and e-mails the undeliverable
// example.com domain.
import type { QuoteVersion, TripFile } from "../quotes/types";
import type { StageKey } from "../sales/stages";
import { nowMs } from "./clock";
import { addDays, goalKey, limaDate } from "./dates";
import { DEMO_ACCOUNT_ID, DEMO_ACCOUNT_NAME, DEMO_SELLERS } from "./demoAccount";
import type {
  AgencySnapshot,
  AllotmentRecord,
  ConversationRecord,
  LeadRecord,
  PagoRecord,
  PassengerRecord,
  SalidaRecord,
  ServicioRecord,
  TourRecord,
} from "./types";

const programNames = ["Valle Sagrado", "Machu Picchu", "Arequipa y Colca", "Lago Titicaca", "Montaña de Colores"];
const guideNames = ["Rosa", "Julián", "Elena", "Tomás"];

const leadPeople = [
  { name: "Carolina Ejemplo", email: "carolina.ejemplo@example.com" },
  { name: "Daniel Muestra", email: "daniel.muestra@example.com" },
  { name: "Irene Ficticia", email: "irene.ficticia@example.com" },
  { name: "Óscar Simulado", email: "oscar.simulado@example.com" },
  { name: "Paula Inventada", email: "paula.inventada@example.com" },
  { name: "Ramiro Supuesto", email: "ramiro.supuesto@example.com" },
  { name: "Familia Modelo", email: "familia.modelo@example.com" },
  { name: "Tatiana Boceto", email: "tatiana.boceto@example.com" },
  { name: "Bruno Hipotético", email: "bruno.hipotetico@example.com" },
];

/** Lead l0 and the office enquiry l8, as typed and as inbox digits. */
const l0Phone = "+1 202 555 0143";
const l0Digits = "12025550143";
const l8Person = { name: "Gabriel Borrador", email: "gabriel.borrador@example.com" };
const l8Phone = "+44 7700 900461";
const l8Digits = "447700900461";
/** Inbox senders that match no lead. */
const unknownDigits = ["12025550199", "447700900987"];

const origins = ["WhatsApp", "Web", "Referido", "Meta Ads"];
const passengerCounts = [8, 2, 3, 4, 2, 3, 5, 2, 1];
const createdOffsets = [0, -4, -7, -1, -1, -10, -20, -2, 0];
const bookedTravelOffsets = [1, 3, 5, 9];
const followUpOffsets = [-1, 0, 0, 1, 2];
const departureOffsets = [1, 3, 5, 9];

function sampleQuote(today: string): QuoteVersion {
  return {
    title: "Cusco y Valle Sagrado",
    start: addDays(today, 20),
    valid: addDays(today, 2),
    people: 2,
    currency: "PEN",
    items: [
      {
        kind: "Hotel",
        time: "14:00",
        title: "Dos noches en Cusco",
        detail: "Habitación doble con desayuno. Tarde libre para aclimatarse.",
        day: 1,
        until: 3,
        price: 36000,
        perPerson: false,
      },
      {
        kind: "Tour",
        time: "07:30",
        title: "Pisac y Ollantaytambo",
        detail: "Recojo en el hotel y visita guiada por el Valle Sagrado.",
        day: 2,
        until: 2,
        price: 18000,
        perPerson: true,
      },
      {
        kind: "Paquete",
        time: "09:00",
        title: "Centro histórico y traslado al aeropuerto",
        detail: "",
        day: 3,
        until: 3,
        price: 11000,
        perPerson: false,
      },
    ],
    includes: "Alojamiento, desayunos, guía y traslados indicados.",
    excludes: "Vuelos, entradas y comidas no mencionadas.",
    terms: "Precios ficticios para la demostración. Disponibilidad sujeta a confirmación.",
  };
}

function sampleLead(p: number, today: string): LeadRecord {
  const d = (n: number) => addDays(today, n);
  const booked = p < 4;
  const stage: StageKey = booked ? "reserva_confirmada" : p % 2 === 1 ? "seguimiento" : "cotizacion_enviada";
  const assignedTo = p === 0 ? DEMO_ACCOUNT_NAME : p === 1 || p === 5 ? "v2" : p === 4 ? "v1" : undefined;
  const lead: LeadRecord = {
    id: `l${p}`,
    name: leadPeople[p].name,
    ...(p === 0 ? { phone: l0Phone } : {}),
    email: leadPeople[p].email,
    ...(assignedTo ? { assignedTo } : {}),
    origin: origins[p % 4],
    stage,
    tourId: `t${p % 5}`,
    numPassengers: passengerCounts[p],
    value: 480 + 100 * p,
    currency: "PEN",
    preferredLanguage: "Español",
    dietaryRestrictions: [],
    createdAt: `${d(createdOffsets[p])}T15:00:00Z`,
    travelDate: booked ? d(bookedTravelOffsets[p]) : d(p + 12),
    ...(booked ? { salidaId: `s${p}` } : { nextFollowUp: d(followUpOffsets[p - 4]) }),
    interactions: [],
    tags: [],
  };

  if (p === 4) {
    const firstName = lead.name.split(" ")[0];
    const trip: TripFile = {
      quotes: [],
      notices: [
        {
          kind: "Seguimiento",
          revision: 0,
          date: today,
          channel: "Correo",
          text: `Hola, ${firstName}. ¿Pudiste revisar el plan para la Montaña de Colores?`,
        },
      ],
    };
    return { ...lead, trip };
  }
  if (p === 8) {
    const { tourId: _dropped, ...rest } = lead;
    return {
      ...rest,
      name: l8Person.name,
      email: l8Person.email,
      phone: l8Phone,
      origin: "Oficina",
      stage: "nuevo",
      numPassengers: 2,
      travelDate: d(20),
      value: 830,
      trip: { quotes: [sampleQuote(today)], notices: [] },
    };
  }
  return lead;
}

/**
 * The sample agency relative to the CRM clock: five programs, four
 * departures, nine leads, five services, six inbox messages, next month's
 * goal when today is a month's last day, two capacity blocks, a passenger
 * and six money movements. Reads only the clock.
 */
export function buildSampleData(): AgencySnapshot {
  const nowInstant = nowMs();
  const now = new Date(nowInstant).toISOString();
  const today = limaDate(nowInstant);
  const d = (n: number) => addDays(today, n);

  const tours: TourRecord[] = programNames.map((name, p) => ({
    id: `t${p}`,
    name,
    durationDays: p === 2 ? 3 : 1,
    type: "Cultural",
    priceUSD: 160 + 30 * p,
    pricePEN: 600 + 110 * p,
    costBase: 80,
    active: true,
    minPassengers: 1,
    createdAt: now,
  }));

  const salidas: SalidaRecord[] = departureOffsets.map((offset, p) => {
    const departureDate = d(offset);
    return {
      id: `s${p}`,
      code: `PER-0${41 + p}`,
      tourId: `t${p}`,
      departureDate,
      returnDate: addDays(departureDate, tours[p].durationDays - 1),
      type: "Reserva privada",
      status: "Confirmada",
      guide: guideNames[p],
      capacity: 12,
      createdAt: now,
    };
  });

  const leads = Array.from({ length: 9 }, (_, p) => sampleLead(p, today));
  const leadById = (id: string) => leads.find((lead) => lead.id === id)!;

  const serviceLeads = ["l1", "l0", "l1", "l2", "l3"];
  const serviceKinds = ["Paquete", "Hotel", "Vuelo", "Tour", "Paquete"] as const;
  const serviceDetails = [
    "Tren a Aguas Calientes",
    "Hotel en Urubamba",
    "Vuelo Lima – Cusco",
    "Tour por el Colca",
    "Traslado al aeropuerto",
  ];
  const servicios: ServicioRecord[] = serviceLeads.map((leadId, p) => {
    const travelDate = leadById(leadId).travelDate ?? "";
    return {
      id: `x${p}`,
      leadId,
      tipo: serviceKinds[p],
      detalle: serviceDetails[p],
      inicio: travelDate,
      fin: travelDate,
      proveedor: "",
      codigo: "",
      estado: p % 2 === 0 ? "Por solicitar" : "Solicitado",
      notas: "",
    };
  });

  const seller = DEMO_SELLERS.find((s) => s.id === "v1")!;
  const conversations: ConversationRecord[] = [
    {
      id: "qa1",
      leadId: "l8",
      phone: l8Digits,
      message: "¿Pueden incluir una visita a Machu Picchu para dos personas?",
      at: `${d(0)} 09:42`,
    },
    { id: "qa2", leadId: "l0", phone: l0Digits, message: "¿A qué hora nos recogen mañana?", at: `${d(0)} 09:15` },
    {
      id: "qa3",
      leadId: "",
      phone: unknownDigits[0],
      message: "Hola, quisiera cotizar un viaje para cuatro.",
      at: `${d(0)} 09:01`,
    },
    {
      id: "qa4",
      leadId: "l0",
      phone: l0Digits,
      message: "¿Incluye movilidad?",
      at: `${d(0)} 08:15`,
      done: `${d(0)} 08:22`,
      authorId: DEMO_ACCOUNT_ID,
      author: DEMO_ACCOUNT_NAME,
      answer: "Sí, está incluida.",
    },
    {
      id: "qa5",
      leadId: "l0",
      phone: l0Digits,
      message: "¿Me confirman el horario?",
      at: `${d(-1)} 15:10`,
      done: `${d(-1)} 15:12`,
      authorId: seller.id,
      author: seller.name,
    },
    { id: "qa6", leadId: "", phone: unknownDigits[1], message: "¿Tienen salidas en grupo?", at: `${d(-6)} 14:13` },
  ];

  const allotments: AllotmentRecord[] = [
    {
      id: "c1",
      provider: "Andes Turismo",
      service: "Valle Sagrado · movilidad",
      contact: "Coordinación de salidas",
      date: d(1),
      capacity: 12,
      unit: "Asientos",
      holds: [],
      rev: 1,
    },
    {
      id: "c2",
      provider: "Casa del Valle",
      service: "Cusco · noche con desayuno",
      contact: "Reservas",
      date: d(20),
      capacity: 4,
      unit: "Habitaciones",
      holds: [],
      rev: 1,
    },
  ];

  const passengers: PassengerRecord[] = [
    {
      id: "demo-p",
      name: leadById("l0").name,
      salidaId: "s0",
      leadId: "l0",
      passportExpiry: d(1),
      dietaryRestrictions: [],
      language: "Español",
      createdAt: now,
    },
  ];

  const movement = (fields: Omit<PagoRecord, "currency" | "createdAt">): PagoRecord => ({
    ...fields,
    currency: "PEN",
    createdAt: now,
  });
  const pagos: PagoRecord[] = [
    movement({
      id: "eg-1",
      date: d(-1),
      dueDate: d(0),
      leadId: "l0",
      salidaId: "s0",
      type: "Pago a Proveedor",
      concept: "Hotel en Urubamba",
      amount: 185,
      method: "Transferencia",
      status: "Pendiente",
      receipt: "HOT-41",
    }),
    movement({
      id: "eg-2",
      date: d(-1),
      dueDate: d(-1),
      leadId: "l0",
      salidaId: "s0",
      type: "Pago a Guía/Equipo",
      concept: "Guía privado",
      amount: 95,
      method: "Efectivo",
      status: "Pagado",
      receipt: "GUI-41",
    }),
    movement({
      id: "p0",
      date: d(0),
      leadId: "l0",
      salidaId: "s0",
      type: "Pago Cliente - Adelanto",
      concept: `Adelanto · ${leadById("l0").name}`,
      amount: 240,
      method: "Transferencia",
      status: "Pagado",
      receipt: "ANT-41",
    }),
    ...[1, 2, 3].map((p) =>
      movement({
        id: `p${p}`,
        date: d(0),
        leadId: `l${p}`,
        salidaId: `s${p}`,
        type: "Pago Cliente - Adelanto",
        concept: `Adelanto · ${leadById(`l${p}`).name}`,
        amount: 100,
        method: "Transferencia",
        status: "Pendiente",
      }),
    ),
  ];

  return {
    leads,
    conversations,
    targets: { [goalKey(d(1), "PEN")]: 350000 },
    allotments,
    servicios,
    passengers,
    salidas,
    pagos,
    tours,
    notifications: [],
    custom_fields: [],
    teamUsers: [],
    commissionPct: 5,
    campaignSpend: {},
  };
}
