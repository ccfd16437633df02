import { afterEach, describe, expect, it } from "vitest";
import { setClock } from "./clock";
import { DEMO_ACCOUNT_ID, DEMO_ACCOUNT_NAME, DEMO_SELLERS } from "./demoAccount";
import { addDays, isRealDate } from "./dates";
import { latestQuote } from "./references";
import { buildSampleData } from "./sampleData";
import { isValidSnapshot, normaliseSnapshot } from "./snapshot";
import type { QuoteVersion } from "../quotes/types";

afterEach(() => setClock(null));

/** Group total of a version: per-person prices times the travellers. */
const totalCents = (q: QuoteVersion) => q.items.reduce((sum, i) => sum + (i.perPerson ? i.price * q.people : i.price), 0);
const digits = (phone = "") => phone.replace(/\D/g, "");

// Instants whose Lima date differs from the UTC date, at month and year ends.
const instants = [
  ["2025-06-15T15:00:00.000Z", "2025-06-15"],
  ["2025-07-01T04:30:00.000Z", "2025-06-30"],
  ["2025-01-01T02:00:00.000Z", "2024-12-31"],
  ["2024-02-28T12:00:00.000Z", "2024-02-28"],
] as const;

describe("buildSampleData", () => {
  it.each(instants)("built at %s (Lima %s) it is a valid, stable snapshot", (instant, today) => {
    setClock(instant);
    const data = buildSampleData();
    expect(isValidSnapshot(data)).toBe(true);
    expect(normaliseSnapshot(data)).toEqual(data);
    expect(buildSampleData()).toEqual(data);

    const d = (n: number) => addDays(today, n);
    const s0 = data.salidas.find((s) => s.id === "s0")!;
    expect(s0.departureDate).toBe(d(1));
    expect(data.salidas.find((s) => s.id === "s2")!.returnDate).toBe(d(7));

    const l4 = data.leads.find((l) => l.id === "l4")!;
    expect(l4.nextFollowUp).toBe(d(-1));
    expect(l4.trip?.notices).toHaveLength(1);
    expect(l4.trip?.notices[0]).toEqual({
      kind: "Seguimiento",
      revision: 0,
      date: today,
      channel: "Correo",
      text: `Hola, ${l4.name.split(" ")[0]}. ¿Pudiste revisar el plan para la Montaña de Colores?`,
    });
    expect(l4.trip?.quotes).toEqual([]);

    const passenger = data.passengers[0];
    expect(passenger.id).toBe("demo-p");
    expect(passenger.passportExpiry).toBe(d(1));
    expect(passenger.passportExpiry! <= s0.returnDate!).toBe(true);

    expect(Object.keys(data.targets)).toEqual([`${d(1).slice(0, 7)}-PEN`]);
    expect(data.conversations.find((c) => c.id === "qa5")!.at).toBe(`${d(-1)} 15:10`);
    expect(data.tours.every((t) => t.createdAt === instant)).toBe(true);
  });

  it("puts the goal in the next month when built on a month's last day", () => {
    setClock("2025-07-01T04:30:00.000Z"); // 23:30 of 30 June in Lima
    expect(buildSampleData().targets).toEqual({ "2025-07-PEN": 350000 });
    setClock("2024-12-31T20:00:00.000Z");
    expect(buildSampleData().targets).toEqual({ "2025-01-PEN": 350000 });
  });

  it("has the agency's fixed collections", () => {
    setClock("2025-06-15T15:00:00.000Z");
    const data = buildSampleData();
    expect(data.tours.map((t) => [t.id, t.name, t.durationDays, t.priceUSD, t.pricePEN])).toEqual([
      ["t0", "Valle Sagrado", 1, 160, 600],
      ["t1", "Machu Picchu", 1, 190, 710],
      ["t2", "Arequipa y Colca", 3, 220, 820],
      ["t3", "Lago Titicaca", 1, 250, 930],
      ["t4", "Montaña de Colores", 1, 280, 1040],
    ]);
    expect(data.tours.every((t) => t.type === "Cultural" && t.costBase === 80 && t.active && t.minPassengers === 1)).toBe(true);
    expect(data.salidas.map((s) => s.code)).toEqual(["PER-041", "PER-042", "PER-043", "PER-044"]);
    expect(data.salidas.every((s) => s.type === "Reserva privada" && s.status === "Confirmada" && s.capacity === 12)).toBe(true);
    expect(new Set(data.salidas.map((s) => s.guide)).size).toBe(4);
    expect(data.leads.map((l) => l.stage)).toEqual([
      "reserva_confirmada",
      "reserva_confirmada",
      "reserva_confirmada",
      "reserva_confirmada",
      "cotizacion_enviada",
      "seguimiento",
      "cotizacion_enviada",
      "seguimiento",
      "nuevo",
    ]);
    expect(new Set(data.leads.map((l) => l.name)).size).toBe(9);
    expect(new Set(data.leads.map((l) => l.email)).size).toBe(9);
    expect(data.leads.every((l) => l.email?.endsWith("@example.com"))).toBe(true);
    expect(data.leads.map((l) => l.assignedTo)).toEqual([
      DEMO_ACCOUNT_NAME,
      "v2",
      undefined,
      undefined,
      "v1",
      "v2",
      undefined,
      undefined,
      undefined,
    ]);
    expect(data.leads.map((l) => l.value)).toEqual([480, 580, 680, 780, 880, 980, 1080, 1180, 830]);
    expect(data.leads.slice(0, 4).map((l) => l.salidaId)).toEqual(["s0", "s1", "s2", "s3"]);
    expect(data.leads.slice(0, 4).every((l) => l.nextFollowUp === undefined)).toBe(true);
    expect(data.servicios.map((s) => [s.id, s.leadId, s.estado])).toEqual([
      ["x0", "l1", "Por solicitar"],
      ["x1", "l0", "Solicitado"],
      ["x2", "l1", "Por solicitar"],
      ["x3", "l2", "Solicitado"],
      ["x4", "l3", "Por solicitar"],
    ]);
    expect(data.allotments.map((a) => [a.id, a.capacity, a.holds.length, a.rev])).toEqual([
      ["c1", 12, 0, 1],
      ["c2", 4, 0, 1],
    ]);
    expect(data.pagos.map((p) => [p.id, p.amount, p.status])).toEqual([
      ["eg-1", 185, "Pendiente"],
      ["eg-2", 95, "Pagado"],
      ["p0", 240, "Pagado"],
      ["p1", 100, "Pendiente"],
      ["p2", 100, "Pendiente"],
      ["p3", 100, "Pendiente"],
    ]);
    expect(data.pagos.every((p) => p.currency === "PEN" && p.amount_usd === undefined)).toBe(true);
    expect(data.pagos.find((p) => p.id === "p2")!.concept).toBe(`Adelanto · ${data.leads[2].name}`);
  });

  it("makes l8 an office enquiry whose quote is worth 83000 cents for two", () => {
    setClock("2025-06-15T15:00:00.000Z");
    const l8 = buildSampleData().leads.find((l) => l.id === "l8")!;
    expect(l8).toMatchObject({ origin: "Oficina", stage: "nuevo", numPassengers: 2, value: 830, travelDate: "2025-07-05" });
    expect(l8.tourId).toBeUndefined();
    expect(l8.trip?.quotes).toHaveLength(1);
    expect(l8.trip?.notices).toEqual([]);
    const quote = latestQuote(l8)!;
    expect(quote).toMatchObject({ title: "Cusco y Valle Sagrado", people: 2, start: "2025-07-05", valid: "2025-06-17" });
    expect(totalCents(quote)).toBe(83000);
    expect(quote.items.map((i) => [i.day, i.until, i.kind, i.time, i.title, i.price, i.perPerson])).toEqual([
      [1, 3, "Hotel", "14:00", "Dos noches en Cusco", 36000, false],
      [2, 2, "Tour", "07:30", "Pisac y Ollantaytambo", 18000, true],
      [3, 3, "Paquete", "09:00", "Centro histórico y traslado al aeropuerto", 11000, false],
    ]);
    expect(quote.items[2].detail).toBe("");
  });

  it("links the inbox to the leads by id and by phone digits", () => {
    setClock("2025-06-15T15:00:00.000Z");
    const data = buildSampleData();
    const phoneOf = (id: string) => digits(data.leads.find((l) => l.id === id)!.phone);
    for (const id of ["qa2", "qa4", "qa5"]) {
      const chat = data.conversations.find((c) => c.id === id)!;
      expect(chat.leadId).toBe("l0");
      expect(chat.phone).toBe(phoneOf("l0"));
    }
    expect(data.conversations.find((c) => c.id === "qa1")!.phone).toBe(phoneOf("l8"));
    const leadDigits = new Set(data.leads.map((l) => digits(l.phone)).filter(Boolean));
    for (const id of ["qa3", "qa6"]) {
      const chat = data.conversations.find((c) => c.id === id)!;
      expect(chat.leadId).toBe("");
      expect(leadDigits.has(chat.phone)).toBe(false);
    }
    expect(data.conversations.find((c) => c.id === "qa4")).toMatchObject({
      done: "2025-06-15 08:22",
      authorId: DEMO_ACCOUNT_ID,
      author: DEMO_ACCOUNT_NAME,
      answer: "Sí, está incluida.",
    });
    expect(data.conversations.find((c) => c.id === "qa5")).toMatchObject({ authorId: "v1", author: DEMO_SELLERS[0].name });
    expect(data.conversations.find((c) => c.id === "qa5")!.answer).toBeUndefined();
  });

  it("uses only real dates", () => {
    setClock("2024-02-28T12:00:00.000Z");
    const data = buildSampleData();
    const dates = [
      ...data.leads.flatMap((l) => [l.travelDate, l.nextFollowUp, l.createdAt.slice(0, 10)]),
      ...data.salidas.flatMap((s) => [s.departureDate, s.returnDate]),
      ...data.pagos.flatMap((p) => [p.date, p.dueDate]),
      ...data.servicios.flatMap((s) => [s.inicio, s.fin]),
    ].filter((d) => d !== undefined);
    expect(dates.every(isRealDate)).toBe(true);
    expect(data.leads.find((l) => l.id === "l4")!.nextFollowUp).toBe("2024-02-27");
    expect(data.salidas.find((s) => s.id === "s0")!.departureDate).toBe("2024-02-29");
  });
});
