import { describe, expect, it } from "vitest";
import type { LeadRecord, StageKey, TripNotice } from "../core";
import { lead, payment } from "../core/app/testing/fixtures";
import { program, version } from "./testing/fixtures";
import {
  initialTripTab,
  paymentLabel,
  programChangedSinceEnquiry,
  reservationLabel,
  tripFileRows,
  tripFileTabs,
  tripListFilters,
  tripTabContent,
} from "./tripFileView";

const at = (stage: StageKey) => ({ stage });

describe("trip-file tabs", () => {
  it.each([
    ["admin", "nuevo", ["Plan", "Notificaciones", "WhatsApp", "Cupos"]],
    ["admin", "reserva_confirmada", ["Plan", "Notificaciones", "WhatsApp", "Portal", "Cupos", "Cobros y facturas", "Rentabilidad"]],
    ["ventas", "nuevo", ["Plan", "Notificaciones", "WhatsApp", "Cupos"]],
    ["ventas", "pago_completado", ["Plan", "Notificaciones", "WhatsApp", "Portal", "Cupos"]],
    ["operaciones", "reserva_confirmada", ["Plan", "Cupos"]],
    ["finanzas", "nuevo", ["Plan", "Notificaciones"]],
    ["finanzas", "tour_finalizado", ["Plan", "Notificaciones", "Cobros y facturas", "Rentabilidad"]],
  ] as const)("%s on a lead in %s sees %j", (role, stage, tabs) => {
    expect(tripFileTabs(role, at(stage))).toEqual(tabs);
  });

  it("opens on the tab asked for, else on collections for finance, else on the plan", () => {
    expect(initialTripTab("ventas", "Notificaciones")).toBe("Notificaciones");
    expect(initialTripTab("finanzas", "Plan")).toBe("Plan");
    expect(initialTripTab("finanzas")).toBe("Cobros y facturas");
    expect(initialTripTab("admin")).toBe("Plan");
    expect(initialTripTab("operaciones")).toBe("Plan");
  });

  it("a tab the role does not have shows collections to admin and finance on a booked lead, else nothing", () => {
    expect(tripTabContent("Cupos", "admin", at("nuevo"))).toBe("Cupos");
    expect(tripTabContent("Cobros y facturas", "admin", at("reserva_confirmada"))).toBe("Cobros y facturas");
    expect(tripTabContent("Otra", "finanzas", at("reserva_confirmada"))).toBe("Cobros y facturas");
    expect(tripTabContent("Cobros y facturas", "finanzas", at("nuevo"))).toBeNull();
    expect(tripTabContent("Notificaciones", "operaciones", at("reserva_confirmada"))).toBeNull();
    expect(tripTabContent("Cobros y facturas", "ventas", at("reserva_confirmada"))).toBeNull();
  });
});

describe("trip-file header figures", () => {
  it.each([
    ["nuevo", "Por confirmar"],
    ["perdido", "Perdida"],
    ["reserva_confirmada", "Confirmada"],
    ["tour_finalizado", "Confirmada"],
  ] as const)("reservation of a lead in %s: %s", (stage, label) => {
    expect(reservationLabel(at(stage))).toBe(label);
  });

  const booked = lead("b1", { stage: "reserva_confirmada", value: 1000, currency: "USD" });
  it.each([
    ["not booked", lead("n1", { value: 1000 }), [], "Sin reserva"],
    ["nothing collected", booked, [], "Pendiente"],
    ["part collected", booked, [payment("b1", 400)], "Parcial · US$ 600.00 por cobrar"],
    ["a pending movement does not count", booked, [payment("b1", 400, { status: "Pendiente" })], "Pendiente"],
    ["all collected", booked, [payment("b1", 600), payment("b1", 400)], "Cobrado"],
    ["no value yet", lead("b2", { stage: "reserva_confirmada", value: 0 }), [], "Pendiente"],
  ] as const)("payment: %s", (_case, who, movements, label) => {
    expect(paymentLabel(who as LeadRecord, movements)).toBe(label);
  });

  it("warns when the campaign's program is gone or has another version, while the lead is still to be quoted", () => {
    const tours = [{ id: "t1", version: 3 }];
    const enquiry = lead("a", { tourId: "t1", acquisition: { source: "instagram", tag: "cusco", offer: "t1", channel: "Meta Ads", version: 2 } });
    expect(programChangedSinceEnquiry(enquiry, tours, true)).toBe(true);
    expect(programChangedSinceEnquiry(enquiry, [{ id: "t1", version: 2 }], true)).toBe(false);
    expect(programChangedSinceEnquiry({ ...enquiry, tourId: "t9" }, tours, true)).toBe(true);
    expect(programChangedSinceEnquiry(enquiry, tours, false)).toBe(false);
    expect(programChangedSinceEnquiry({ ...enquiry, trip: { quotes: [version()], notices: [] } }, tours, true)).toBe(false);
    expect(programChangedSinceEnquiry({ ...enquiry, acquisition: { ...enquiry.acquisition!, version: undefined } }, tours, true)).toBe(false);
  });
});

describe("trip-file list", () => {
  const notice = (fields: Partial<TripNotice>): TripNotice => ({ kind: "Seguimiento", channel: "Correo", date: "2030-01-12", text: "Hola", revision: 0, ...fields });
  const tours = [program("t1", { name: "Valle Sagrado" })];
  const leads = [
    lead("enquiry1", { name: "Ana Consulta", tourId: "t1", value: 0, createdAt: "2030-01-02T10:00:00Z", travelDate: "2030-03-01", trip: { quotes: [], notices: [notice({ date: "2030-01-15" }), notice({ date: "2030-01-11" })] } }),
    lead("quoted01", { name: "Beto Cotizado", value: 250.5, currency: "PEN", createdAt: "2030-01-05T10:00:00Z", phone: "+51 999 111 222", trip: { quotes: [version({ title: "Lima gastronómica" }), version({ title: "Lima y Paracas" })], notices: [notice({ revision: 1 })] } }),
    lead("booked01", { name: "Carla Reserva", stage: "reserva_confirmada", value: 900, createdAt: "2030-01-01T10:00:00Z" }),
    lead("lost0001", { name: "Dante Perdido", stage: "perdido", createdAt: "2030-01-04T10:00:00Z", trip: { quotes: [], notices: [notice({})] } }),
  ];
  const names = (rows: { lead: LeadRecord }[]) => rows.map((r) => r.lead.name);

  it("lists newest first, with the program, the state and the figure of each row", () => {
    const rows = tripFileRows({ tours }, leads, "admin", "", "");
    expect(names(rows)).toEqual(["Beto Cotizado", "Dante Perdido", "Ana Consulta", "Carla Reserva"]);
    expect(rows.map((r) => [r.trip, r.state, r.notice, r.figure])).toEqual([
      ["Lima y Paracas · Sin fecha", "Cotización v2", "", "S/ 250.50"],
      ["Viaje a medida · Sin fecha", "Perdida", "", "Por cotizar"],
      ["Valle Sagrado · 01/03/2030", "Consulta", "Aviso · 11/01/2030", "Por cotizar"],
      ["Viaje a medida · Sin fecha", "Reserva confirmada", "", "US$ 900.00"],
    ]);
  });

  it.each([
    ["Por cotizar", ["Ana Consulta"]],
    ["Cotizaciones", ["Beto Cotizado"]],
    ["Reservas", ["Carla Reserva"]],
    // Beto's notice was written for one version and he has two now; Dante is lost.
    ["Con avisos", ["Ana Consulta"]],
  ] as const)("filter %s", (filter, expected) => {
    expect(names(tripFileRows({ tours }, leads, "admin", filter, ""))).toEqual(expected);
  });

  it.each([
    ["paracas", ["Beto Cotizado"]],
    ["VALLE", ["Ana Consulta"]],
    ["v-booked01", ["Carla Reserva"]],
    ["999 111", ["Beto Cotizado"]],
    ["@example", []],
  ])("search %s", (search, expected) => {
    expect(names(tripFileRows({ tours }, leads, "admin", "", search))).toEqual(expected);
  });

  it("shows operations the file reference and no notices", () => {
    const rows = tripFileRows({ tours }, leads, "operaciones", "", "");
    expect(rows.find((r) => r.lead.id === "booked01")?.figure).toBe("V-BOOKED01");
    expect(rows.every((r) => r.notice === "" && !r.hasNotice)).toBe(true);
  });

  it("offers each role its filters", () => {
    expect(tripListFilters("admin")).toEqual(["", "Por cotizar", "Cotizaciones", "Reservas", "Con avisos"]);
    expect(tripListFilters("ventas")).toEqual(["", "Por cotizar", "Cotizaciones", "Reservas", "Con avisos"]);
    expect(tripListFilters("operaciones")).toEqual(["", "Reservas"]);
    expect(tripListFilters("finanzas")).toEqual(["", "Reservas", "Con avisos"]);
  });
});
