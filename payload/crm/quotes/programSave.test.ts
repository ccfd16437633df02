import { afterEach, beforeEach, describe, expect, it } from "vitest";
import type { AgencySnapshot, TourRecord } from "../core";
import { isUuidV4, setClock } from "../core";
import { lead, salida, snapshotWith } from "../core/app/testing/fixtures";
import { duplicateProgram, emptyProgram } from "./catalog";
import type { CommandResult } from "../core/app";
import { newAdvancedProgram } from "./programEditing";
import { ADVANCED_NAME_REQUIRED, deleteProgram, PROGRAM_IN_USE, programUsage, programUsageCounts, saveAdvancedProgram, saveProgram, STALE_PROGRAM } from "./programSave";
import { PROGRAM_MESSAGES } from "./programValidation";
import { program } from "./testing/fixtures";

const NOW = "2030-01-10T15:00:00.000Z";
beforeEach(() => setClock(NOW));
afterEach(() => setClock(null));

function saved(outcome: CommandResult): AgencySnapshot {
  if ("error" in outcome) throw new Error(outcome.error);
  return outcome.snapshot;
}

const t1 = program("t1", { version: 2, createdAt: "2029-01-01T00:00:00.000Z" });
const t2 = program("t2"); // made by the older form: no version
const t3 = program("t3", { version: 1 });
const catalog = () => snapshotWith({ tours: [t1, t2, t3] });

describe("saveProgram", () => {
  it("gives a new program an id, version 1, the first-save defaults and the front place", () => {
    const draft = { ...emptyProgram(), name: "  Nazca  ", pricePEN: 300 };
    const after = saved(saveProgram(catalog(), draft));
    const created = after.tours[0];
    expect(after.tours.slice(1)).toEqual([t1, t2, t3]);
    expect(isUuidV4(created.id)).toBe(true);
    expect(created).toMatchObject({
      name: "Nazca",
      version: 1,
      type: "Cultural",
      minPassengers: 1,
      costBase: 0,
      createdAt: NOW,
      pricePEN: 300,
      active: true,
      published: false,
    });
  });

  it("raises the version by exactly 1, keeps stored fields and moves the program to the front", () => {
    const stored = { ...t3, costBase: 80, itineraryEN: "Day 1: Lima", createdAt: "2028-05-05T00:00:00.000Z" };
    const before = snapshotWith({ tours: [t1, t2, stored] });
    const edited = { ...stored, name: "Lima de noche", itineraryEN: undefined };
    const after = saved(saveProgram(before, edited));
    expect(after.tours.map((t) => t.id)).toEqual(["t3", "t1", "t2"]);
    // minPassengers was missing from the stored record: the first-save default fills it in
    expect(after.tours[0]).toEqual({ ...stored, minPassengers: 1, name: "Lima de noche", version: 2 });
    expect(before.tours[2]).toEqual(stored); // the input is left alone
  });

  it("treats a program without version on both sides as up to date", () => {
    const after = saved(saveProgram(catalog(), { ...t2, name: "Renombrado" }));
    expect(after.tours[0]).toMatchObject({ id: "t2", name: "Renombrado", version: 1 });
  });

  it.each<[string, Partial<TourRecord>]>([
    ["an older copy", { version: 1 }],
    ["a copy of a version that does not exist yet", { version: 3 }],
    ["a copy without version of a versioned program", { version: undefined }],
  ])("refuses %s", (_, change) => {
    expect(saveProgram(catalog(), { ...t1, ...change, name: "Otro" })).toEqual({ error: STALE_PROGRAM });
  });

  it("refuses a copy of a program deleted meanwhile", () => {
    const before = catalog();
    const after = saved(deleteProgram(before, "t3"));
    expect(saveProgram(after, { ...t3, name: "Otro" })).toEqual({ error: STALE_PROGRAM });
  });

  it("a versioned copy of an unversioned program is stale too", () => {
    expect(saveProgram(catalog(), { ...t2, version: 1 })).toEqual({ error: STALE_PROGRAM });
  });

  it("checks the program before the version, and stores nothing on a failure", () => {
    const before = catalog();
    expect(saveProgram(before, { ...t1, version: 1, name: "" })).toEqual({ error: PROGRAM_MESSAGES.name });
    expect(before.tours).toEqual([t1, t2, t3]);
  });

  it("publishes a 3-day program only with 3 lines", () => {
    const draft = {
      ...emptyProgram(),
      name: "Colca",
      durationDays: 3,
      pricePEN: 500,
      description: "Cañón",
      itineraryES: "Día 1: Arequipa\nDía 2: Chivay",
    };
    expect(saveProgram(catalog(), { ...draft, published: true })).toEqual({ error: PROGRAM_MESSAGES.publishLines });
    expect(saved(saveProgram(catalog(), draft)).tours[0].published).toBe(false);
    const fixed = { ...draft, published: true, itineraryES: draft.itineraryES + "\nDía 3: Cóndor" };
    expect(saved(saveProgram(catalog(), fixed)).tours[0].published).toBe(true);
  });

  it("a saved duplicate is a new program with its own id, version and creation time", () => {
    const after = saved(saveProgram(catalog(), duplicateProgram(t1)));
    expect(after.tours).toHaveLength(4);
    expect(after.tours[0]).toMatchObject({ name: "Programa t1 · Copia", version: 1, createdAt: NOW });
    expect(after.tours[0].id).not.toBe("t1");
    expect(after.tours[1]).toEqual(t1);
  });
});

describe("saveAdvancedProgram", () => {
  it("appends a new program with an id and creation time, and 60 % of the dollar price as cost base when none", () => {
    const draft = { ...newAdvancedProgram(), name: "Manu", priceUSD: 851, costBase: 0 };
    const after = saved(saveAdvancedProgram(catalog(), draft));
    const created = after.tours[3];
    expect(after.tours.slice(0, 3)).toEqual([t1, t2, t3]);
    expect(isUuidV4(created.id)).toBe(true);
    expect(created).toMatchObject({ name: "Manu", costBase: 511, createdAt: NOW, durationDays: 4, minPassengers: 2 });
    expect(created.version).toBeUndefined();
  });

  it("a new program saved with the form's defaults keeps them, cost base included", () => {
    const after = saved(saveAdvancedProgram(catalog(), { ...newAdvancedProgram(), name: "Manu" }));
    expect(after.tours[3]).toMatchObject({
      costBase: 520,
      durationDays: 4,
      priceUSD: 850,
      pricePEN: 3200,
      type: "Cultural",
      difficulty: "Media",
      minPassengers: 2,
      maxPassengers: 20,
      active: true,
    });
  });

  it("replaces an edited program in place without checks and without touching its version", () => {
    const edited = { ...t1, version: 7, durationDays: 0, pricePEN: -3, difficulty: "Difícil" as const };
    const after = saved(saveAdvancedProgram(catalog(), edited));
    expect(after.tours.map((t) => t.id)).toEqual(["t1", "t2", "t3"]);
    expect(after.tours[0]).toEqual({ ...t1, durationDays: 0, pricePEN: -3, difficulty: "Difícil" });
  });

  it("withdraws an inactive program from the web", () => {
    const published = { ...t3, published: true };
    const after = saved(saveAdvancedProgram(snapshotWith({ tours: [published] }), { ...published, active: false }));
    expect(after.tours[0]).toMatchObject({ active: false, published: false });
    const created = saved(saveAdvancedProgram(catalog(), { ...newAdvancedProgram(), name: "Manu", active: false, published: true }));
    expect(created.tours[3]).toMatchObject({ active: false, published: false });
  });

  it.each([
    ["a blank name", { ...t1, name: "  " }, ADVANCED_NAME_REQUIRED],
    ["an edit of a deleted program", { ...t1, id: "gone" }, STALE_PROGRAM],
  ])("refuses %s", (_, draft, message) => {
    expect(saveAdvancedProgram(catalog(), draft)).toEqual({ error: message });
  });
});

describe("deleteProgram", () => {
  const used = snapshotWith({
    tours: [t1, t2, t3],
    leads: [lead("l1", { tourId: "t1" }), lead("l2", { tourId: "t1" })],
    salidas: [salida("s1", { tourId: "t2" })],
  });

  it.each([
    ["t1", 2],
    ["t2", 1],
    ["t3", 0],
  ])("counts the uses of %s: %i", (id, uses) => {
    expect(programUsage(used, id)).toBe(uses);
  });

  it("counts every program's uses in one pass, with no entry for a lead without a program", () => {
    const withLoose = { ...used, leads: [...used.leads, lead("l3", { tourId: "" })] };
    expect([...programUsageCounts(withLoose)].sort()).toEqual([["t1", 2], ["t2", 1]]);
  });

  it("refuses a program in use and removes an unused one", () => {
    expect(deleteProgram(used, "t1")).toEqual({ error: PROGRAM_IN_USE });
    expect(deleteProgram(used, "t2")).toEqual({ error: PROGRAM_IN_USE });
    expect(saved(deleteProgram(used, "t3")).tours).toEqual([t1, t2]);
  });
});
