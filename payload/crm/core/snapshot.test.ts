import { describe, expect, it } from "vitest";
import { emptySnapshot, isValidSnapshot, normaliseActive, normaliseSnapshot } from "./snapshot";

const lead = (fields: Record<string, unknown> = {}) => ({ id: "l1", name: "Ana", ...fields });

describe("emptySnapshot", () => {
  it("has exactly the five empty collections and is a complete snapshot", () => {
    expect(emptySnapshot()).toEqual({ leads: [], passengers: [], salidas: [], pagos: [], tours: [] });
    expect(isValidSnapshot(emptySnapshot())).toBe(true);
    expect(emptySnapshot().leads).not.toBe(emptySnapshot().leads);
  });
});

describe("normaliseSnapshot", () => {
  it("completes a document with only leads and tours", () => {
    const result = normaliseSnapshot({ leads: [], tours: [] });
    expect(result).toEqual({
      leads: [],
      conversations: [],
      targets: {},
      allotments: [],
      servicios: [],
      passengers: [],
      salidas: [],
      pagos: [],
      tours: [],
      notifications: [],
      custom_fields: [],
      teamUsers: [],
      commissionPct: 5,
      campaignSpend: {},
    });
  });

  it.each([null, undefined, "texto", 42, []])("treats %j as an empty document", (doc) => {
    expect(normaliseSnapshot(doc)).toEqual(normaliseSnapshot({}));
  });

  it("drops demoRotation and unknown top-level keys", () => {
    const result = normaliseSnapshot({ leads: [], demoRotation: { version: 1, pool: ["v1"] }, extra: 1 });
    expect(Object.keys(result)).not.toContain("demoRotation");
    expect(Object.keys(result)).not.toContain("extra");
  });

  it.each([
    [7, 7],
    [0, 0],
    ["7", 5],
    [null, 5],
    [undefined, 5],
  ])("commissionPct %j becomes %s", (input, stored) => {
    expect(normaliseSnapshot({ commissionPct: input }).commissionPct).toBe(stored);
  });

  it("maps stages and fills the lead defaults, keeping every other field", () => {
    const { leads } = normaliseSnapshot({
      leads: [
        lead({ id: "a", stage: "ganado", futureField: { x: 1 } }),
        lead({ id: "b", stage: "Cerrado", preferredLanguage: "Inglés", tags: ["VIP"] }),
        lead({ id: "c" }),
        lead({ id: "d", stage: "contactado", tags: "VIP", interactions: null }),
      ],
    });
    expect(leads.map((l) => l.stage)).toEqual(["pago_completado", "nuevo", "nuevo", "seguimiento"]);
    expect(leads.map((l) => l.preferredLanguage)).toEqual(["Español", "Inglés", "Español", "Español"]);
    expect(leads[1].tags).toEqual(["VIP"]);
    expect(leads[3].tags).toEqual([]);
    expect(leads[3].interactions).toEqual([]);
    expect(leads[2].dietaryRestrictions).toEqual([]);
    expect((leads[0] as unknown as Record<string, unknown>).futureField).toEqual({ x: 1 });
  });

  it.each([
    [false, false],
    ["No", false],
    ["no", false],
    [0, false],
    ["", false],
    [null, false],
    [true, true],
    ["Sí", true],
    ["si", true],
    ["true", true],
    [undefined, true],
    [1, true],
    ["activo", true],
  ])("program active %j loads as %s", (input, active) => {
    expect(normaliseActive(input)).toBe(active);
    const tour = input === undefined ? { id: "t" } : { id: "t", active: input };
    expect(normaliseSnapshot({ tours: [tour] }).tours[0].active).toBe(active);
  });

  it("keeps other records unchanged and does not alter the input", () => {
    const input = {
      leads: [lead({ stage: "ganado" })],
      pagos: [{ id: "p", amount: 10, whatever: true }],
      targets: { "2025-06-PEN": 100 },
      campaignSpend: { verano: 12.5 },
      teamUsers: [{ id: "x" }],
    };
    const copy = structuredClone(input);
    const result = normaliseSnapshot(input);
    expect(input).toEqual(copy);
    expect(result.pagos).toEqual(input.pagos);
    expect(result.targets).toEqual(input.targets);
    expect(result.campaignSpend).toEqual(input.campaignSpend);
    expect(result.teamUsers).toEqual(input.teamUsers);
  });

  it("drops lead and program entries that are not records", () => {
    const result = normaliseSnapshot({ leads: [null, lead(), 3], tours: ["x", { id: "t" }] });
    expect(result.leads.map((l) => l.id)).toEqual(["l1"]);
    expect(result.tours.map((t) => t.id)).toEqual(["t"]);
  });

  it("is idempotent", () => {
    const once = normaliseSnapshot({ leads: [lead({ stage: "negociacion" })], tours: [{ id: "t", active: "no" }] });
    expect(normaliseSnapshot(once)).toEqual(once);
  });
});

describe("normaliseSnapshot of damaged records", () => {
  // What JSON.parse makes of the number literals 1e400 and -1e400.
  const huge = JSON.parse("1e400") as number;
  const noPrimitive = { toString: 1, valueOf: 1 };

  it("reads unusable numbers as their defaults, numbers written as text as numbers", () => {
    const { leads, salidas, pagos, tours } = normaliseSnapshot({
      leads: [
        lead({ id: "a", value: huge, numPassengers: -huge }),
        lead({ id: "b", value: "1200", numPassengers: noPrimitive, review: Number.NaN }),
        lead({ id: "c", value: [], numPassengers: 3, review: 4 }),
      ],
      salidas: [{ id: "s", capacity: huge }, { id: "t", capacity: "8" }, { id: "u" }],
      pagos: [{ id: "p", amount: huge, exchange_rate: huge, amount_usd: "x" }],
      tours: [{ id: "t", priceUSD: huge, durationDays: -huge }],
    });
    expect(leads.map((l) => [l.value, l.numPassengers, l.review])).toEqual([
      [0, 1, undefined],
      [1200, 1, undefined],
      [0, 3, 4],
    ]);
    expect(salidas.map((s) => s.capacity)).toEqual([12, 8, undefined]);
    expect(pagos[0]).toEqual({ id: "p", amount: 0 });
    expect(tours[0]).toEqual({ id: "t", priceUSD: 0, active: true });
  });

  it("reads texts as text: numbers written out, objects and lists left out, a name always present", () => {
    const [a, b] = normaliseSnapshot({
      leads: [
        lead({ id: "a", name: { id: "x" } as never, phone: 51999000111 as never, email: noPrimitive as never, notes: ["x"] as never }),
        { id: "b", tags: [noPrimitive, "VIP", 3, null, ["x"]], dietaryRestrictions: "sin sal", interactions: [null, { id: "i", notes: { a: 1 }, type: "nota" }, "x"] },
      ],
    }).leads;
    expect(a.name).toBe("");
    expect(a.phone).toBe("51999000111");
    expect("email" in a || "notes" in a).toBe(false);
    expect(b.name).toBe("");
    expect(b.tags).toEqual(["VIP", "3"]);
    expect(b.dietaryRestrictions).toEqual([]);
    expect(b.interactions).toEqual([{ id: "i", type: "nota" }]);
  });

  it("drops entries that are not records from every collection", () => {
    const junk = [null, 3, "x", [], true];
    const doc = Object.fromEntries(
      ["leads", "conversations", "allotments", "servicios", "passengers", "salidas", "pagos", "tours", "notifications", "custom_fields", "teamUsers"].map((key) => [
        key,
        [...junk, { id: key, name: "n", message: "", at: "", phone: "" }],
      ]),
    );
    const result = normaliseSnapshot(doc) as unknown as Record<string, { id: string }[]>;
    for (const key of Object.keys(doc)) expect(result[key].map((r) => r.id), key).toEqual([key]);
  });

  it("repairs trip files to the shape the screens read", () => {
    const { leads } = normaliseSnapshot({
      leads: [
        lead({ id: "a", trip: { quotes: [null, { title: { id: "x" }, items: [null, { title: 5, time: {} }] }], notices: null } as never }),
        lead({ id: "b", trip: [] as never, whatsapp: { phone: "51", history: { x: 1 } } as never }),
        lead({ id: "c", trip: null as never }),
      ],
    });
    expect(leads[0].trip).toEqual({ quotes: [{ items: [{ title: "5", time: "" }] }], notices: [] });
    expect("trip" in leads[1]).toBe(false);
    expect(leads[1].whatsapp).toEqual({ phone: "51", history: [] });
    expect(leads[2].trip).toBeNull();
  });

  it("keeps keys such as __proto__ as plain data, never as a prototype", () => {
    const stored = JSON.parse('{"leads":[{"id":"a","name":"Ana","__proto__":{"stage":"perdido"},"custom_data":{"__proto__":"x","talla":{"a":1}}}],"targets":{"__proto__":100,"2026-01-USD":"1e400","2026-02-USD":100}}');
    const result = normaliseSnapshot(stored);
    const [a] = result.leads;
    expect(Object.getPrototypeOf(a)).toBe(Object.prototype);
    expect(a.stage).toBe("nuevo");
    expect(Object.hasOwn(a, "__proto__")).toBe(true);
    expect(Object.getPrototypeOf(a.custom_data)).toBe(Object.prototype);
    expect(Object.keys(a.custom_data!)).toEqual(["__proto__"]);
    expect(Object.getPrototypeOf(result.targets)).toBe(Object.prototype);
    expect(Object.keys(result.targets)).toEqual(["__proto__", "2026-02-USD"]);
    expect(JSON.parse(JSON.stringify(result))).toEqual(result);
  });

  it("writes values JSON cannot hold the way their JSON would", () => {
    const result = normaliseSnapshot({
      leads: [
        lead({
          id: "a",
          travelDate: new Date("2026-12-20T00:00:00.000Z") as never,
          futureField: { n: Number.NaN, list: [huge, -0, undefined], when: new Date("2026-01-02T03:04:05.000Z"), skip: undefined },
        } as never),
      ],
      commissionPct: -0,
    });
    expect((result.leads[0] as unknown as Record<string, unknown>).futureField).toStrictEqual({ n: null, list: [null, 0, null], when: "2026-01-02T03:04:05.000Z" });
    expect(result.leads[0].travelDate).toBe("2026-12-20T00:00:00.000Z");
    expect(Object.is(result.commissionPct, 0)).toBe(true);
  });
});

describe("isValidSnapshot", () => {
  const base = () => ({
    leads: [lead()],
    pagos: [],
    salidas: [],
    passengers: [],
    tours: [],
  });
  const trip = (items: unknown[]) => ({ quotes: [{ items }], notices: [] });
  const block = (fields: Record<string, unknown> = {}) => ({
    id: "c1",
    provider: "Andes",
    service: "Bus",
    capacity: 4,
    holds: [],
    ...fields,
  });

  it("accepts a document without the optional collections and targets", () => {
    expect(isValidSnapshot(base())).toBe(true);
  });

  const cases: [string, unknown, boolean][] = [
    ["no document", null, false],
    ["an array", [], false],
    ["missing pagos", { ...base(), pagos: undefined }, false],
    ["tours not an array", { ...base(), tours: {} }, false],
    ["servicios not an array", { ...base(), servicios: "x" }, false],
    ["a record without id", { ...base(), pagos: [{ amount: 1 }] }, false],
    ["an empty id", { ...base(), salidas: [{ id: "" }] }, false],
    ["a numeric id", { ...base(), salidas: [{ id: 7 }] }, false],
    ["duplicate lead ids", { ...base(), leads: [lead(), lead()] }, false],
    ["the same id in two collections", { ...base(), pagos: [{ id: "l1" }] }, true],
    ["a null record", { ...base(), passengers: [null] }, false],
    ["a conversation without message", { ...base(), conversations: [{ id: "q", at: "2025-06-01 09:00", phone: "51" }] }, false],
    ["a complete conversation", { ...base(), conversations: [{ id: "q", message: "", at: "2025-06-01 09:00", phone: "51" }] }, true],
    ["a goal of 0", { ...base(), targets: { "2025-06-PEN": 0 } }, false],
    ["a non-integer goal", { ...base(), targets: { "2025-06-PEN": 10.5 } }, false],
    ["a goal as text", { ...base(), targets: { "2025-06-PEN": "100" } }, false],
    ["a positive goal", { ...base(), targets: { "2025-06-PEN": 350000 } }, true],
    ["targets not an object", { ...base(), targets: [] }, false],
    ["holds over capacity", { ...base(), allotments: [block({ holds: [{ id: "l1", units: 5 }] })] }, false],
    ["holds up to capacity", { ...base(), allotments: [block({ holds: [{ id: "l1", units: 4 }] })] }, true],
    ["a hold pointing at no lead", { ...base(), allotments: [block({ holds: [{ id: "l9", units: 1 }] })] }, false],
    ["a hold of 0 units", { ...base(), allotments: [block({ holds: [{ id: "l1", units: 0 }] })] }, false],
    ["a capacity of 0", { ...base(), allotments: [block({ capacity: 0 })] }, false],
    ["a fractional capacity", { ...base(), allotments: [block({ capacity: 2.5 })] }, false],
    ["holds missing", { ...base(), allotments: [block({ holds: undefined })] }, false],
    ["a provider that is not text", { ...base(), allotments: [block({ provider: 3 })] }, false],
    ["a lead without name", { ...base(), leads: [{ id: "l1" }] }, false],
    ["a trip without notices", { ...base(), leads: [lead({ trip: { quotes: [] } })] }, false],
    ["a quote without items", { ...base(), leads: [lead({ trip: { quotes: [{}], notices: [] } })] }, false],
    ["a quote item without time", { ...base(), leads: [lead({ trip: trip([{ title: "Tour" }]) })] }, false],
    ["a quote item without title", { ...base(), leads: [lead({ trip: trip([{ time: "" }]) })] }, false],
    ["a well-formed trip", { ...base(), leads: [lead({ trip: trip([{ title: "Tour", time: "" }]) })] }, true],
  ];
  it.each(cases)("%s → %s", (_label, document, valid) => {
    expect(isValidSnapshot(document)).toBe(valid);
  });
});
