import { afterEach, describe, expect, it, vi } from "vitest";
import {
  departureStatusFromText,
  dietaryFromText,
  methodFromText,
  movementStatusFromText,
  originFromText,
  resolveLeadRef,
  sheetsToSnapshot,
  sheetsToSnapshotInSlices,
  stageFromText,
  type CellValue,
  type SheetTable,
} from "./workbookImport";
import type { LeadRecord } from "../core";

const AT = Date.parse("2026-03-10T14:30:00.000Z");

/** A sheet from headings and rows. */
const sheet = (name: string, headings: string[], ...rows: CellValue[][]): SheetTable => ({ name, rows: [headings, ...rows] });

describe("text conversions", () => {
  it.each([
    ["Reserva Confirmada", "reserva_confirmada"],
    ["Follow-up", "seguimiento"],
    ["Ganado", "pago_completado"],
    ["  NUEVO LEAD ", "nuevo"],
    ["Contacto inicial", "seguimiento"],
    ["Cotización Enviada", "cotizacion_enviada"],
    ["Tour Finalizado", "tour_finalizado"],
    ["Pago Completado", "pago_completado"],
    ["perdido", "perdido"],
    ["cotizacion_enviada", "cotizacion_enviada"],
    ["reserva   confirmada", "reserva_confirmada"],
    ["negociacion", "seguimiento"],
    ["algo raro", "nuevo"],
    ["", "nuevo"],
  ])("stage %j → %s", (text, stage) => expect(stageFromText(text)).toBe(stage));

  it.each([
    ["Oficina", "Oficina"],
    ["META ADS", "Meta Ads"],
    ["tiktok", "TikTok"],
    ["WhatsApp", "WhatsApp"],
    ["web", "Web"],
    ["Recomendación", "Referido"],
    ["recomendacion", "Referido"],
    ["Instagram", "Otro"],
    ["Google Search", "Otro"],
    ["", "Otro"],
  ])("origin %j → %s", (text, origin) => expect(originFromText(text)).toBe(origin));

  it.each([
    ["En curso", "En curso"],
    ["Completada", "Completada"],
    ["confirmado", "Confirmada"],
    ["CANCELADA", "Cancelada"],
    ["", "Planificada"],
    ["lo que sea", "Planificada"],
  ])("departure status %j → %s", (text, status) => expect(departureStatusFromText(text)).toBe(status));

  it.each([
    ["Completado", "Pagado"],
    ["pagado", "Pagado"],
    ["Pagado parcialmente", "Parcial"],
    ["50%", "Parcial"],
    ["Adelanto", "Parcial"],
    ["Anulado", "Pendiente"],
    ["", "Pendiente"],
  ])("movement status %j → %s", (text, status) => expect(movementStatusFromText(text)).toBe(status));

  it.each([
    ["Yape", "Yape/Plin"],
    ["plin", "Yape/Plin"],
    ["BCP", "Transferencia"],
    ["Interbank", "Transferencia"],
    ["Transferencia bancaria", "Transferencia"],
    ["Tarjeta Visa", "Tarjeta"],
    ["credit card", "Tarjeta"],
    ["Cash", "Efectivo"],
    ["Depósito", "Depósito"],
    ["deposito", "Depósito"],
    ["cheque", "Otro"],
  ])("method %j → %s", (text, method) => expect(methodFromText(text)).toBe(method));

  it.each([
    ["", []],
    ["Ninguna", []],
    ["NINGUNO", []],
    ["Vegetariano, sin gluten; Sin Lactosa", ["Vegetariano", "sin gluten", "Sin Lactosa"]],
    [" ,Vegano,, ", ["Vegano"]],
  ])("dietary %j", (text, list) => expect(dietaryFromText(text)).toEqual(list));

  it("resolves a lead by id, by row number and by name in any case", () => {
    const leads = [
      { id: "a", name: "Ana" },
      { id: "b", name: "Bruno Díaz" },
      { id: "c", name: "3" },
    ] as LeadRecord[];
    expect(resolveLeadRef(leads, "b")).toBe("b");
    expect(resolveLeadRef(leads, 2)).toBe("c");
    expect(resolveLeadRef(leads, "0")).toBe("a");
    expect(resolveLeadRef(leads, "BRUNO DÍAZ")).toBe("b");
    // Beyond the rows: by name (a lead called "3"), else nothing.
    expect(resolveLeadRef(leads, 3)).toBe("c");
    expect(resolveLeadRef(leads, 7)).toBeUndefined();
    expect(resolveLeadRef(leads, "1.5")).toBeUndefined();
    expect(resolveLeadRef(leads, "")).toBeUndefined();
    expect(resolveLeadRef(leads, "no-existe")).toBeUndefined();
  });
});

describe("sheetsToSnapshot", () => {
  it("recognises sheets by the words in their names, in workbook order", () => {
    const result = sheetsToSnapshot(
      [
        sheet("Resumen", ["Nombre"], ["No es un lead"]),
        sheet("Ventas 2025", ["Nombre", "Etapa"], ["Ana", "Ganado"]),
        sheet("Catálogo", ["Tour", "Días"], ["Cusco Clásico", 4]),
        sheet("LEADS viejos", ["Nombre"], ["Tampoco"]),
      ],
      AT,
    );
    expect(result.leads.map((l) => [l.name, l.stage])).toEqual([["Ana", "pago_completado"]]);
    expect(result.tours.map((t) => [t.id, t.name, t.durationDays])).toEqual([["T001", "Cusco Clásico", 4]]);
    const nothing = sheetsToSnapshot([sheet("Hoja1", ["Nombre", "Tour"], ["Ana", "Cusco"])], AT);
    expect([nothing.leads.length, nothing.tours.length, nothing.passengers.length]).toEqual([0, 0, 0]);
  });

  it("lets one sheet serve two kinds when its name has words of both", () => {
    const result = sheetsToSnapshot([sheet("Ventas y pasajeros", ["Nombre"], ["Ana"])], AT);
    expect(result.leads.map((l) => l.name)).toEqual(["Ana"]);
    expect(result.passengers.map((p) => p.name)).toEqual(["Ana"]);
  });

  it("maps lead rows with Spanish or English headings and fills the defaults", () => {
    const result = sheetsToSnapshot(
      [
        sheet(
          "Leads",
          ["Nombre", "Email", "Telefono", "Origen", "Etapa", "Fecha de viaje", "Pasajeros", "Valor", "Moneda", "Notas", "Asignado a"],
          ["Ana", "ana@x.pe", 51999, "Instagram", "Reserva Confirmada", "2026-05-01", 0, 1200.5, "pen", "Quiere hotel", "Sofía"],
          ["", "nadie@x.pe", "", "", "", "", "", "", "", "", ""],
          ["Bruno", "", "", "Web", "", "", 3, "", "usd", "", ""],
          ["Carla", "", "", "Instagram", "", "", "", "", "", "", ""],
        ),
      ],
      AT,
    );
    const [ana, bruno, carla] = result.leads;
    expect(result.leads).toHaveLength(3);
    expect(ana).toMatchObject({
      name: "Ana",
      email: "ana@x.pe",
      phone: "51999",
      origin: "Otro",
      stage: "reserva_confirmada",
      travelDate: "2026-05-01",
      numPassengers: 1,
      value: 1200.5,
      currency: "PEN",
      notes: "Quiere hotel · Origen original: Instagram",
      assignedTo: "Sofía",
      tags: [],
      interactions: [],
      preferredLanguage: "Español",
      createdAt: "2026-03-10T14:30:00.000Z",
    });
    expect(bruno).toMatchObject({ origin: "Web", stage: "nuevo", numPassengers: 3, value: 0, currency: "USD" });
    expect("notes" in bruno).toBe(false);
    expect("email" in bruno).toBe(false);
    expect(carla.notes).toBe("Origen original: Instagram");
    // The first row is the newest: one minute older per kept row.
    expect([ana, bruno, carla].map((l) => l.createdAt)).toEqual(["2026-03-10T14:30:00.000Z", "2026-03-10T14:29:00.000Z", "2026-03-10T14:28:00.000Z"]);
    expect(new Set(result.leads.map((l) => l.id)).size).toBe(3);

    const english = sheetsToSnapshot([sheet("leads", ["Name", "Origin", "Stage", "value"], ["Dan", "tiktok", "Follow-up", 99])], AT).leads[0];
    expect(english).toMatchObject({ name: "Dan", origin: "TikTok", stage: "seguimiento", value: 99 });
  });

  it("reads the programs' Activo column: present but empty is inactive, absent is active", () => {
    const withColumn = sheetsToSnapshot(
      [sheet("Tours", ["Tour", "Activo", "Precio USD", "Mín. pasajeros", "id"], ["A", "", 100, "", ""], ["B", "Sí", "", 4, "T-9"], ["C", true, "", "", ""], ["D", "no", "", "", ""])],
      AT,
    ).tours;
    expect(withColumn.map((t) => [t.id, t.name, t.active])).toEqual([
      ["T001", "A", false],
      ["T-9", "B", true],
      ["T003", "C", true],
      ["T004", "D", false],
    ]);
    expect(withColumn[0]).toMatchObject({ priceUSD: 100, pricePEN: 0, costBase: 0, durationDays: 1, type: "Cultural", minPassengers: 1 });
    expect(withColumn[1].minPassengers).toBe(4);
    const without = sheetsToSnapshot([sheet("Catalogo", ["Nombre", "Tipo"], ["E", "Aventura"])], AT).tours[0];
    expect(without).toMatchObject({ name: "E", active: true, type: "Aventura" });
  });

  it("maps departures: codes, programs by name, capacity 0 as 12, statuses", () => {
    const result = sheetsToSnapshot(
      [
        sheet("Tours", ["Tour"], ["Cusco Clásico"], ["Valle Sagrado"]),
        sheet("Operaciones", ["Tour", "Fecha salida", "Capacidad", "Estado", "Guía Asignado", "Código"], ["valle sagrado", "2025-04-12", 0, "Confirmado", "Rosa", ""], ["Otro tour", "", 20, "en curso", "", ""], ["", "", "", "", "", "SAL-X"]),
      ],
      AT,
    );
    const [first, second, third] = result.salidas;
    expect(first).toMatchObject({ code: "OP-001-250412", tourId: "T002", departureDate: "2025-04-12", capacity: 12, status: "Confirmada", guide: "Rosa", notes: "Tour: valle sagrado", type: "Salida programada" });
    // A program not found: the first imported program; no date: today (UTC) and a SAL- code.
    expect(second).toMatchObject({ code: "SAL-2", tourId: "T001", departureDate: "2026-03-10", capacity: 20, status: "En curso" });
    expect(third).toMatchObject({ code: "SAL-X", status: "Planificada" });
    expect("notes" in third).toBe(false);
  });

  it("maps passengers and links them to imported leads by row number or name", () => {
    const result = sheetsToSnapshot(
      [
        sheet("Leads", ["Nombre"], ["Ana"], ["Bruno"], ["Carla"]),
        sheet("Pasajeros", ["Nombre Pasajero", "Nombre", "ID Lead", "Documento", "Restricciones Alimentarias", "Idioma"], ["Pax 1", "x", 2, "P123", "ninguna", ""], ["Pax 2", "", "bRuNo", "", "Vegano; Sin gluten", "Inglés"], ["Pax 3", "", "9f1c-no-existe", "", "", ""], ["", "", "", "", "", ""]),
      ],
      AT,
    );
    const leadId = (name: string) => result.leads.find((l) => l.name === name)!.id;
    expect(result.passengers.map((p) => [p.name, p.leadId])).toEqual([
      ["Pax 1", leadId("Carla")],
      ["Pax 2", leadId("Bruno")],
      ["Pax 3", undefined],
    ]);
    expect(result.passengers[0]).toMatchObject({ passportNumber: "P123", dietaryRestrictions: [], language: "Español" });
    expect(result.passengers[1]).toMatchObject({ dietaryRestrictions: ["Vegano", "Sin gluten"], language: "Inglés" });
  });

  it("maps movements: type, status and method from their texts, the client as concept and lead", () => {
    const result = sheetsToSnapshot(
      [
        sheet("Ventas", ["Nombre"], ["Ana Ruiz"]),
        sheet(
          "Finanzas",
          ["Fecha de Pago", "Tipo", "Cliente", "Monto", "Moneda", "Estado", "Método de Pago", "Concepto"],
          ["2026-02-01", "", "ana ruiz", 300, "PEN", "Completado", "BCP", ""],
          ["", "", "", 150, "", "50%", "Yape", "Adelanto grupo"],
          ["", "Pago proveedor bus", "", 80, "", "pagado", "", ""],
          ["", "Gasto guía", "", 0, "", "", "", ""],
          ["", "Gasto de oficina", "", "", "", "", "cash", "Útiles"],
          ["", "", "", 0, "", "", "", ""],
        ),
      ],
      AT,
    );
    expect(result.pagos.map((p) => [p.type, p.status, p.method, p.concept, p.amount])).toEqual([
      ["Pago Cliente - Saldo", "Pagado", "Transferencia", "Pago de ana ruiz", 300],
      ["Pago Cliente - Adelanto", "Parcial", "Yape/Plin", "Adelanto grupo", 150],
      ["Pago a Proveedor", "Pagado", "Otro", "Importado desde Excel", 80],
      ["Gasto operativo", "Pendiente", "Efectivo", "Útiles", 0],
    ]);
    expect(result.pagos[0]).toMatchObject({ date: "2026-02-01", currency: "PEN", leadId: result.leads[0].id });
    expect(result.pagos[1]).toMatchObject({ date: "2026-03-10", currency: "USD" });
    for (const p of result.pagos) {
      expect(p).not.toHaveProperty("exchange_rate");
      expect(p).not.toHaveProperty("amount_usd");
    }
  });

  it("keeps heading texts such as __proto__ as plain data", () => {
    const result = sheetsToSnapshot([sheet("Leads", ["__proto__", "Nombre", "constructor"], [{ polluted: 1 } as unknown as CellValue, "Ana", "x"])], AT);
    expect(result.leads.map((l) => l.name)).toEqual(["Ana"]);
    expect(({} as Record<string, unknown>).polluted).toBeUndefined();
  });

  it("links to the first lead of a name in any case, an id before a row number", () => {
    const result = sheetsToSnapshot(
      [
        sheet("Leads", ["id", "Nombre"], ["L-a", "Ana"], ["2", "ANA"], ["L-c", "Carla"]),
        sheet("Pasajeros", ["Nombre", "ID Lead"], ["por id", "2"], ["por fila", 0], ["fila 2 es id", 2], ["por nombre", "ana"], ["por id de texto", "L-c"]),
        sheet("Pagos", ["Concepto", "Cliente", "ID Lead"], ["cliente", "aNa", ""], ["referencia antes que cliente", "Carla", 0], ["nadie", "Zoe", ""]),
      ],
      AT,
    );
    expect(result.passengers.map((p) => [p.name, p.leadId])).toEqual([
      ["por id", "2"],
      ["por fila", "L-a"],
      ["fila 2 es id", "2"],
      ["por nombre", "L-a"],
      ["por id de texto", "L-c"],
    ]);
    expect(result.pagos.map((p) => [p.concept, p.leadId])).toEqual([
      ["cliente", "L-a"],
      ["referencia antes que cliente", "L-a"],
      ["nadie", undefined],
    ]);
  });
});

describe("sheetsToSnapshotInSlices", () => {
  afterEach(() => vi.restoreAllMocks());

  /** Ids numbered from 1, the same for both runs. */
  const numberedIds = () => {
    let n = 0;
    vi.spyOn(globalThis.crypto, "randomUUID").mockImplementation(() => `00000000-0000-4000-8000-${String((n += 1)).padStart(12, "0")}`);
    return () => (n = 0);
  };

  // More rows than the records normalised between two pauses, so that every join is crossed.
  const N = 620;
  const range = (n: number) => Array.from({ length: n }, (_, i) => i);
  const workbook = [
    sheet("Tours", ["Tour", "Activo"], ["Cusco", "Sí"], ["Puno", ""]),
    sheet("Leads", ["Nombre", "Origen", "Etapa", "Pasajeros"], ...range(N).map((i) => [`Cliente ${i}`, i % 2 ? "Web" : "Instagram", "Follow-up", i % 4])),
    sheet("Pasajeros", ["Nombre", "ID Lead"], ...range(N).map((i) => [`Pasajero ${i}`, i % 3 ? i : `CLIENTE ${i}`])),
    sheet("Salidas", ["Tour", "Fecha salida"], ["puno", "2026-06-01"], ["", "2026-07-01"]),
    sheet("Pagos", ["Monto", "Cliente", "Estado"], ...range(2 * N).map((i) => [i % 7, `cliente ${i % N}`, i % 3 ? "50%" : "Completado"])),
  ];

  it("gives the same snapshot as the conversion at once, pausing between slices", async () => {
    const restart = numberedIds();
    const atOnce = sheetsToSnapshot(workbook, AT);
    restart();
    let pauses = 0;
    const sliced = await sheetsToSnapshotInSlices(workbook, AT, { budgetMs: 0, pause: async () => void (pauses += 1) });
    expect(pauses).toBeGreaterThan(N);
    expect(sliced).toEqual(atOnce);
  });

  it("keeps every row in order, linked to its own lead, across the slices", async () => {
    const result = await sheetsToSnapshotInSlices(workbook, AT, { budgetMs: 0 });
    expect(result.leads.map((l) => l.name)).toEqual(range(N).map((i) => `Cliente ${i}`));
    expect(result.passengers.map((p) => [p.name, p.leadId])).toEqual(range(N).map((i) => [`Pasajero ${i}`, result.leads[i].id]));
    // Movements of an amount 0 are kept for their client; each is linked by the client's name.
    expect(result.pagos.map((p) => p.leadId)).toEqual(range(2 * N).map((i) => result.leads[i % N].id));
    expect(result.leads.filter((l) => l.origin === "Otro")).toHaveLength(N / 2);
    expect(result.leads.every((l) => l.stage === "seguimiento" && l.numPassengers >= 1)).toBe(true);
    expect(result.salidas.map((s) => s.tourId)).toEqual(["T002", "T001"]);
    expect(result.tours.map((t) => t.active)).toEqual([true, false]);
    expect(new Set(result.pagos.map((p) => p.id)).size).toBe(2 * N);
  });
});
