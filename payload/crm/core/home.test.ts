import { format } from "date-fns";
import { es } from "date-fns/locale";
import { describe, expect, it } from "vitest";
import type { AgencySnapshot, HomeDocumentWarning, HomeSources, LeadRecord, PagoRecord, ServicioRecord, TripNotice } from "./index";
import { addDays, attentionList, dayMonthLabel, homeCounters, homeLists, leftColumn, followUpBadge } from "./index";
import { lead, payment, salida, snapshotWith } from "./app/testing/fixtures";
import { paidCents } from "../quotes/payments";
import { pendingNotices } from "../quotes/tripNotices";
import { version } from "../quotes/testing/fixtures";
import { documentWarnings } from "../operations/passengers";

const TODAY = "2026-12-16";

const warning = (name: string, date = "2026-12-20"): HomeDocumentWarning => ({
  name,
  note: "Falta vencimiento",
  expiry: "Por registrar",
  departure: "PER-041",
  date,
});

function sources(warnings: HomeDocumentWarning[] = []): HomeSources {
  return { paidCents, pendingNotices, documentWarnings: (_s, role) => (role === "admin" || role === "operaciones" ? warnings : []) };
}

const notice = (fields: Partial<TripNotice> = {}): TripNotice => ({ kind: "Seguimiento", channel: "WhatsApp", date: TODAY, text: "", revision: 0, ...fields });
const service = (id: string, leadId: string, fields: Partial<ServicioRecord> = {}): ServicioRecord => ({
  id,
  leadId,
  tipo: "Hotel",
  detalle: "Servicio " + id,
  inicio: "2026-12-20",
  fin: "2026-12-20",
  proveedor: "",
  codigo: "",
  estado: "Por solicitar",
  notas: "",
  ...fields,
});
const cost = (id: string, leadId: string, dueDate: string, fields: Partial<PagoRecord> = {}): PagoRecord =>
  payment(leadId, 50, { id, type: "Pago a Proveedor", concept: "Costo " + id, status: "Pendiente", dueDate, currency: "PEN", ...fields });

const lists = (snapshot: AgencySnapshot, leads: readonly LeadRecord[], role: string, warnings: HomeDocumentWarning[] = []) =>
  homeLists(snapshot, leads, role, TODAY, sources(warnings));

describe("dayMonthLabel", () => {
  it("writes the day and short month the Spanish calendar uses, for every day of a leap year", () => {
    for (let n = 0; n < 366; n += 1) {
      const date = addDays("2028-01-01", n);
      const [y, m, d] = date.split("-").map(Number);
      expect([date, dayMonthLabel(date)]).toEqual([date, format(new Date(y, m - 1, d, 12), "d MMM", { locale: es })]);
    }
  });

  it.each([[""], ["mañana"], ["2026-02-30"], ["2026-12-16T10:00:00Z"], [undefined], [null]])("says Sin fecha for %j", (text) => {
    expect(dayMonthLabel(text as string)).toBe("Sin fecha");
  });
});

describe("home lists", () => {
  it("keep the role's visible records, in the order each list is read", () => {
    const seller = lead("own", { assignedTo: "Sofía", nextFollowUp: "2026-12-18" });
    const sellerDue = lead("own-due", { assignedTo: "Sofía", nextFollowUp: "2026-12-15T09:00:00Z" });
    const other = lead("other", { assignedTo: "Pedro", nextFollowUp: "2026-12-10" });
    const booked = lead("booked", { stage: "reserva_confirmada", travelDate: "2026-12-20", value: 500, currency: "USD", nextFollowUp: "2026-12-01" });
    const finished = lead("done", { stage: "tour_finalizado", travelDate: "2026-12-18", value: 100 });
    const lost = lead("lost", { stage: "perdido", nextFollowUp: "2026-12-01" });
    const snapshot = snapshotWith({
      leads: [seller, sellerDue, other, booked, finished, lost],
      servicios: [
        service("late", "booked", { inicio: "2026-12-22" }),
        service("early", "booked", { inicio: "2026-12-19", estado: "Solicitado" }),
        service("ok", "booked", { estado: "Confirmado" }),
        service("foreign", "other"),
      ],
      pagos: [payment("booked", 200), payment("done", 100)],
      conversations: [
        { id: "c-own", phone: "1", leadId: "own", message: "", at: "2026-12-16 09:00" },
        { id: "c-closed", phone: "1", leadId: "own", message: "", at: "2026-12-16 08:00", done: "2026-12-16 08:10" },
        { id: "c-other", phone: "2", leadId: "other", message: "", at: "2026-12-16 09:00" },
        { id: "c-free", phone: "3", leadId: "", message: "", at: "2026-12-16 09:00" },
      ],
    });
    const admin = lists(snapshot, snapshot.leads, "admin");
    expect(admin.booked.map((l) => l.id)).toEqual(["booked", "done"]);
    expect(admin.activeTrips.map((l) => l.id)).toEqual(["booked"]);
    expect(admin.followUps.map((l) => l.id)).toEqual(["other", "own-due", "own"]);
    expect(admin.dueFollowUps.map((l) => l.id)).toEqual(["other", "own-due"]);
    expect(admin.servicesToConfirm.map((s) => s.id)).toEqual(["early", "foreign", "late"]);
    expect(admin.balances).toEqual([{ leadId: "booked", concept: "Cliente booked", currency: "USD", status: "Saldo pendiente", amount: 300 }]);
    expect(admin.messagesToAnswer.map((c) => c.id)).toEqual(["c-own", "c-other", "c-free"]);

    const mine = snapshot.leads.filter((l) => l.assignedTo === "Sofía");
    const sales = lists(snapshot, mine, "ventas");
    expect(sales.messagesToAnswer.map((c) => c.id)).toEqual(["c-own"]);
    expect(sales.followUps.map((l) => l.id)).toEqual(["own-due", "own"]);
    expect(sales.servicesToConfirm).toEqual([]);
    expect(sales.costsDue).toEqual([]);

    const bookedOnly = snapshot.leads.filter((l) => l.stage === "reserva_confirmada" || l.stage === "tour_finalizado");
    const finance = lists(snapshot, bookedOnly, "finanzas");
    expect(finance.messagesToAnswer).toEqual([]);
    expect(finance.upcoming.map((u) => [u.id, u.title, u.subtitle, u.people])).toEqual([["booked", "Cliente booked", "Cliente booked", 2]]);
  });

  it("show operations every coming departure with the larger of its passengers and its booked travellers", () => {
    const tomorrow = addDays(TODAY, 1);
    const snapshot = snapshotWith({
      tours: [{ id: "t1", name: "Valle Sagrado", active: true } as AgencySnapshot["tours"][number]],
      salidas: [
        salida("later", { departureDate: "2026-12-30", tourId: "t1", code: "PER-2" }),
        salida("tomorrow", { departureDate: tomorrow, code: "PER-1", custom_data: { programa: "Cusco y Valle" } }),
        salida("today", { departureDate: TODAY, code: "PER-0" }),
        salida("past", { departureDate: "2026-12-15" }),
        salida("cancelled", { departureDate: tomorrow, status: "Cancelada" }),
        salida("completed", { departureDate: tomorrow, status: "Completada" }),
      ],
      leads: [
        lead("a", { stage: "reserva_confirmada", salidaId: "tomorrow", numPassengers: 2 }),
        lead("b", { stage: "pago_completado", salidaId: "tomorrow", numPassengers: 1 }),
        lead("quoted", { stage: "seguimiento", salidaId: "tomorrow", numPassengers: 9 }),
        lead("c", { stage: "reserva_confirmada", salidaId: "later", numPassengers: 1 }),
      ],
      passengers: ["p1", "p2"].map((id) => ({ id, name: id, salidaId: "later", createdAt: "2026-12-01T00:00:00Z" })),
    });
    const ops = lists(snapshot, snapshot.leads.filter((l) => l.stage !== "seguimiento"), "operaciones");
    expect(ops.upcoming).toEqual([
      { id: "today", date: TODAY, title: "PER-0", subtitle: "PER-0", people: 0 },
      { id: "tomorrow", date: tomorrow, title: "Cusco y Valle", subtitle: "PER-1", people: 3 },
      { id: "later", date: "2026-12-30", title: "Valle Sagrado", subtitle: "PER-2", people: 2 },
    ]);
    expect(ops.pendingNotices).toEqual([]);
  });

  it("list quotes to share only while no quote notice exists for the current version", () => {
    const quoted = (id: string, notices: TripNotice[], fields: Partial<LeadRecord> = {}) =>
      lead(id, { trip: { quotes: [version(), version({ title: "Segunda" })], notices }, ...fields });
    const leads = [
      quoted("fresh", []),
      quoted("old-notice", [notice({ kind: "Cotización", revision: 1, done: "2026-12-01T10:00:00Z" })]),
      quoted("shared", [notice({ kind: "Cotización", revision: 2, done: "2026-12-10T10:00:00Z" })]),
      quoted("booked", [], { stage: "reserva_confirmada" }),
      quoted("lost", [], { stage: "perdido" }),
      lead("no-version"),
    ];
    const snapshot = snapshotWith({ leads });
    expect(lists(snapshot, leads, "ventas").quotesToShare.map((l) => l.id)).toEqual(["fresh", "old-notice"]);
    expect(lists(snapshot, leads, "finanzas").quotesToShare).toEqual([]);
  });

  it("take costs due from pending supplier movements of booked trips, earliest due first", () => {
    const booked = lead("b", { stage: "reserva_confirmada" });
    const open = lead("o");
    const pagos = [
      cost("today", "b", TODAY),
      cost("overdue", "b", "2026-12-10"),
      cost("future", "b", "2026-12-17"),
      cost("paid", "b", "2026-12-10", { status: "Pagado" }),
      cost("customer", "b", "2026-12-10", { type: "Pago Cliente - Adelanto" }),
      cost("unbooked", "o", "2026-12-10"),
      cost("no-date", "b", ""),
    ];
    const snapshot = snapshotWith({ leads: [booked, open], pagos });
    expect(lists(snapshot, snapshot.leads, "admin").costsDue.map((c) => c.movement.id)).toEqual(["overdue", "today"]);
    expect(lists(snapshot, [booked], "finanzas").costsDue.map((c) => c.movement.id)).toEqual(["overdue", "today"]);
    expect(lists(snapshot, [booked], "operaciones").costsDue).toEqual([]);
  });
});

describe("passport warnings on the home screen", () => {
  it("reach administrators and operations in the passengers' own words, two at most", () => {
    const snapshot = snapshotWith({
      salidas: [salida("s1", { code: "PER-7", departureDate: "2026-12-20", returnDate: "2026-12-22" })],
      passengers: [
        { id: "p1", name: "Ana", salidaId: "s1", createdAt: "" },
        { id: "p2", name: "Beto", salidaId: "s1", passportExpiry: "2026-12-21", createdAt: "" },
        { id: "p3", name: "Carla", salidaId: "s1", passportExpiry: "2026-12-01", createdAt: "" },
      ],
    });
    const real: HomeSources = { paidCents, pendingNotices, documentWarnings };
    const titles = (role: string) => attentionList(homeLists(snapshot, [], role, TODAY, real), role, TODAY, false).entries.filter((e) => e.key.startsWith("document")).map((e) => [e.title, e.badge]);
    expect(titles("admin")).toEqual([
      ["Ana · Falta vencimiento", "20 dic"],
      ["Beto · Vence antes de terminar el viaje", "20 dic"],
    ]);
    expect(titles("operaciones")).toEqual(titles("admin"));
    expect(titles("ventas")).toEqual([]);
    expect(titles("finanzas")).toEqual([]);
  });
});

describe("attention list", () => {
  // One of everything, more than each limit allows.
  function busyAgency() {
    const booked = (id: string, fields: Partial<LeadRecord> = {}) =>
      lead(id, { stage: "reserva_confirmada", value: 1000, currency: "PEN", travelDate: "2026-12-20", ...fields });
    const withNotice = (id: string, date: string, fields: Partial<LeadRecord> = {}) =>
      lead(id, { trip: { quotes: [], notices: [notice({ date, kind: "Seguimiento" })] }, ...fields });
    const leads = [
      booked("trip-1", { travelDate: "2026-12-18" }),
      booked("trip-2"),
      withNotice("n1", "2026-12-14", { nextFollowUp: "2026-12-14" }),
      withNotice("n2", TODAY),
      withNotice("n3", "2026-12-19"),
      withNotice("n4", "2026-12-20"),
      withNotice("n5", "2026-12-21", { nextFollowUp: "2026-12-12" }),
      lead("q1", { trip: { quotes: [version({ valid: "2026-12-01", title: "Vencida" })], notices: [] } }),
      lead("q2", { trip: { quotes: [version({ valid: "2026-12-30" }), version({ valid: "2026-12-30", title: "Cusco v2" })], notices: [] } }),
      lead("q3", { trip: { quotes: [version()], notices: [] } }),
      lead("f-today", { nextFollowUp: TODAY }),
      lead("f-later", { nextFollowUp: "2026-12-24" }),
    ];
    const snapshot = snapshotWith({
      leads,
      salidas: [salida("s1", { departureDate: "2026-12-18", code: "PER-041" })],
      passengers: [1, 2, 3].map((n) => ({ id: "p" + n, name: "P" + n, salidaId: "s1", createdAt: "2026-12-01T00:00:00Z" })),
      servicios: [service("x1", "trip-1", { detalle: "Tren", inicio: "2026-12-18" }), service("x2", "trip-2")],
      pagos: ["a", "b", "c", "d"].map((id, i) => cost(id, "trip-1", addDays("2026-12-13", i), { amount: 185.5 })),
      conversations: [{ id: "c1", phone: "1", leadId: "", message: "", at: "2026-12-16 09:00" }],
    });
    return { snapshot, warnings: [warning("Ana"), warning("Beto"), warning("Carla")] };
  }

  it("gives an administrator every kind in order, each within its limit, a follow-up listed once under its notice", () => {
    const { snapshot, warnings } = busyAgency();
    const list = attentionList(lists(snapshot, snapshot.leads, "admin", warnings), "admin", TODAY, false);
    expect(list.heading).toBe("Notificaciones y pendientes");
    expect(list.entries.map((e) => [e.title, e.subtitle, e.badge, e.late])).toEqual([
      ["Consultas por responder", "WhatsApp · Abrir bandeja", "1", false],
      ["Ana · Falta vencimiento", "Documento · Por registrar · PER-041", "20 dic", false],
      ["Beto · Falta vencimiento", "Documento · Por registrar · PER-041", "20 dic", false],
      ["Costo a", "Cliente trip-1 · Por pagar · PEN 185.50", "Vencido", true],
      ["Costo b", "Cliente trip-1 · Por pagar · PEN 185.50", "Vencido", true],
      ["Costo c", "Cliente trip-1 · Por pagar · PEN 185.50", "Vencido", true],
      ["Seguimiento · Cliente n1", "WhatsApp · Entrega pendiente", "14 dic", true],
      ["Seguimiento · Cliente n2", "WhatsApp · Entrega pendiente", "Hoy", false],
      ["Seguimiento · Cliente n3", "WhatsApp · Entrega pendiente", "19 dic", false],
      ["Seguimiento · Cliente n4", "WhatsApp · Entrega pendiente", "20 dic", false],
      ["Vencida · Cliente q1", "Ventas · Revisar vigencia", "v1", false],
      ["Cusco v2 · Cliente q2", "Ventas · Compartir cotización", "v2", false],
      // n1 is due but already listed under its notice; n5's notice is past the limit, so it shows here.
      ["Cliente n5", "Ventas · Hacer seguimiento", "Atrasado", true],
      ["Cliente f-today", "Ventas · Hacer seguimiento", "Hoy", false],
      ["Tren", "Operaciones · Confirmar con proveedor", "18 dic", false],
      ["Cliente trip-1", "Contabilidad · Revisar saldo", "PEN 1000.00", false],
      ["PER-041", "Próxima salida · 3 viajeros", "18 dic", false],
    ]);
    expect(list.entries.map((e) => e.target)).toEqual([
      { section: "bandeja" },
      { section: "pasajeros" },
      { section: "pasajeros" },
      ...Array(3).fill({ trip: "trip-1", tab: "Rentabilidad" }),
      ...["n1", "n2", "n3", "n4"].map((trip) => ({ trip, tab: "Notificaciones" })),
      { trip: "q1" },
      { trip: "q2" },
      { trip: "n5", tab: "Notificaciones" },
      { trip: "f-today", tab: "Notificaciones" },
      { trip: "trip-1" },
      { trip: "trip-1", tab: "Cobros y facturas" },
      { section: "operaciones" },
    ]);
    expect(list.end).toBeNull();
  });

  it.each([
    ["ventas", ["notice", "quote", "follow", "upcoming"], "ventas"],
    ["operaciones", ["document", "service", "upcoming"], "operaciones"],
    ["finanzas", ["cost", "balance", "upcoming"], "finanzas"],
  ])("gives %s only its own kinds", (role, kinds, main) => {
    const { snapshot, warnings } = busyAgency();
    const visible = role === "ventas" ? snapshot.leads : snapshot.leads.filter((l) => l.stage === "reserva_confirmada");
    const list = attentionList(lists(snapshot, visible, role, warnings), role, TODAY, false);
    const seen = list.entries.map((e) => e.key.split("-")[0]).filter((kind, i, all) => kind !== all[i - 1]);
    expect(seen).toEqual(kinds);
    expect(list.entries.at(-1)!.target).toEqual({ section: main });
  });

  it("ends with Cargar ejemplos when it is offered, else with Sin pendientes only when every list is empty", () => {
    const empty = snapshotWith({});
    const adminLists = lists(empty, [], "admin");
    expect(attentionList(adminLists, "admin", TODAY, true)).toEqual({ heading: "Lo que necesita atención", entries: [], end: "sample" });
    expect(attentionList(lists(empty, [], "ventas"), "ventas", TODAY, false).end).toBe("empty");
    // A service to confirm is not an entry for a seller, but the seller still has something pending.
    const withService = snapshotWith({ leads: [lead("a")], servicios: [service("x", "a")] });
    const seller = attentionList(lists(withService, withService.leads, "ventas"), "ventas", TODAY, false);
    expect([seller.entries, seller.end]).toEqual([[], null]);
  });

  it("says one viajero for a single traveller", () => {
    const snapshot = snapshotWith({ leads: [lead("a", { stage: "reserva_confirmada", travelDate: "2026-12-20", numPassengers: 1 })] });
    const list = attentionList(lists(snapshot, snapshot.leads, "ventas"), "ventas", TODAY, false);
    expect(list.entries.map((e) => e.subtitle)).toEqual(["Próxima salida · 1 viajero"]);
  });
});

describe("counters and columns", () => {
  it("count what each role works on and open its main section", () => {
    const tomorrow = addDays(TODAY, 1);
    const snapshot = snapshotWith({
      salidas: [salida("s", { departureDate: tomorrow })],
      leads: [
        lead("b", { stage: "reserva_confirmada", salidaId: "s", numPassengers: 4, value: 100, travelDate: tomorrow }),
        lead("f", { nextFollowUp: TODAY }),
      ],
      servicios: [service("x", "b")],
    });
    const booked = snapshot.leads.filter((l) => l.id === "b");
    const counters = (role: string, leads: readonly LeadRecord[]) => homeCounters(lists(snapshot, leads, role), role).map((c) => [c.label, c.count, c.section]);
    expect(counters("admin", snapshot.leads)).toEqual([
      ["Seguimientos pendientes", 1, "ventas"],
      ["Reservas activas", 1, "operaciones"],
      ["Por confirmar", 1, "servicios"],
    ]);
    expect(counters("operaciones", booked)[0]).toEqual(["Salidas próximas", 1, "operaciones"]);
    expect(counters("finanzas", booked)).toEqual([
      ["Cobros pendientes", 1, "finanzas"],
      ["Reservas activas", 1, "finanzas"],
      ["Por confirmar", 1, "servicios"],
    ]);
    expect(counters("ventas", [])[1]).toEqual(["Reservas activas", 0, "ventas"]);
    expect(["admin", "ventas", "operaciones", "finanzas"].map((r) => [leftColumn(r).heading, leftColumn(r).empty])).toEqual([
      ["Seguimientos", "No hay seguimientos programados."],
      ["Seguimientos", "No hay seguimientos programados."],
      ["Próximas salidas", "Sin viajes próximos."],
      ["Cobros pendientes", "No hay cobros pendientes."],
    ]);
  });

  it.each([
    ["2026-12-15", "Atrasado", true],
    ["2026-12-16T23:00:00", "Hoy", false],
    ["2026-12-17", "17 dic", false],
  ])("badges a follow-up on %s as %s", (date, text, late) => {
    expect(followUpBadge({ nextFollowUp: date }, TODAY)).toEqual({ text, late });
  });
});
