import { describe, expect, it } from "vitest";
import { activePrograms, canEditPrograms, filterAdvancedPrograms, noAdvancedFilters, programsForRole, searchPrograms } from "./catalogViews";
import { program } from "./testing/fixtures";

const catalog = [
  program("t1", { name: "Cusco y Valle Sagrado", type: "Cultural", description: "Pueblos andinos" }),
  program("t2", { name: "Trek Salkantay", type: "Aventura", active: false, itineraryES: "Día 1: Soraypampa" }),
  program("t3", { name: "Lima gastronómica", type: "Luxury", itineraryES: "Día 1: Barranco y Miraflores" }),
];
const ids = (list: { id: string }[]) => list.map((p) => p.id);

describe("who sees and edits programs", () => {
  it.each([
    ["admin", true, ["t1", "t2", "t3"]],
    ["ventas", false, ["t1", "t3"]],
    ["operaciones", false, ["t1", "t3"]],
  ])("%s: edits %s, sees %j", (role, edits, seen) => {
    expect(canEditPrograms(role)).toBe(edits);
    expect(ids(programsForRole(catalog, role))).toEqual(seen);
  });

  it("offers only active programs, in stored order", () => {
    expect(ids(activePrograms([catalog[2], catalog[1], catalog[0]]))).toEqual(["t3", "t1"]);
  });
});

describe("searchPrograms", () => {
  it.each([
    ["admin", "", ["t1", "t2", "t3"]],
    ["admin", "  GASTRONOMICA ", ["t3"]], // accents and case ignored, query trimmed
    ["admin", "miraflores", ["t3"]], // the itinerary counts
    ["admin", "andinos", ["t1"]], // the description counts
    ["admin", "soraypampa", ["t2"]],
    ["ventas", "soraypampa", []], // sellers never see inactive programs
    ["admin", "sagrado pueblos", ["t1"]], // name and description are joined by a space
    ["admin", "Arequipa", []],
  ])("%s searching %j finds %j", (role, query, found) => {
    expect(ids(searchPrograms(catalog, query, role))).toEqual(found);
  });
});

describe("filterAdvancedPrograms", () => {
  it.each([
    [noAdvancedFilters, ["t1", "t2", "t3"]],
    [{ ...noAdvancedFilters, type: "Aventura" }, ["t2"]],
    [{ ...noAdvancedFilters, state: "activos" as const }, ["t1", "t3"]],
    [{ ...noAdvancedFilters, state: "inactivos" as const }, ["t2"]],
    [{ ...noAdvancedFilters, search: "LUX" }, ["t3"]], // by type
    [{ ...noAdvancedFilters, search: "trek" }, ["t2"]], // by name
    [{ type: "Cultural", state: "inactivos" as const, search: "" }, []],
  ])("%o → %j", (filters, found) => {
    expect(ids(filterAdvancedPrograms(catalog, filters))).toEqual(found);
  });
});
