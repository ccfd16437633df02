import { describe, expect, it } from "vitest";
import { lead, snapshotWith } from "../testing/fixtures";
import { canEditPipeline, canSeeMoney, initials, navigationGroups, roleLeads, sectionsFor, visibleSection } from "./roles";

describe("role visibility", () => {
  const snapshot = snapshotWith({
    leads: [
      lead("a", { assignedTo: "Ana Ruiz" }),
      lead("b", { assignedTo: "acc-ana" }),
      lead("c"),
      lead("d", { assignedTo: "" }),
      lead("e", { assignedTo: "Otro", stage: "reserva_confirmada" }),
      lead("f", { stage: "pago_completado" }),
      lead("g", { stage: "tour_finalizado" }),
      lead("h", { stage: "perdido", assignedTo: "Ana Ruiz" }),
    ],
  });
  const ana = { id: "acc-ana", name: "Ana Ruiz" };
  const ids = (role: string, account: typeof ana | null = ana) => roleLeads(snapshot, role, account).map((l) => l.id);

  it("gives a seller the leads assigned to their name or their id, never unassigned ones", () => {
    expect(ids("ventas")).toEqual(["a", "b", "h"]);
    expect(ids("ventas", null)).toEqual([]);
    expect(ids("otro-rol")).toEqual(["a", "b", "h"]);
  });

  it("gives operations and finance the booked leads and the administrator all", () => {
    expect(ids("operaciones")).toEqual(["e", "f", "g"]);
    expect(ids("finanzas")).toEqual(["e", "f", "g"]);
    expect(ids("admin")).toHaveLength(8);
  });

  it.each([
    ["admin", true, true],
    ["ventas", true, true],
    ["operaciones", false, false],
    ["finanzas", true, false],
  ])("%s: money %s, pipeline %s", (role, money, pipeline) => {
    expect(canSeeMoney(role)).toBe(money);
    expect(canEditPipeline(role)).toBe(pipeline);
  });
});

describe("sections", () => {
  it("lists each role's sections, unknown roles as sellers", () => {
    expect(sectionsFor("admin")).toEqual([
      "dashboard", "bandeja", "gerencia", "expedientes", "servicios", "contactos", "ventas",
      "pasajeros", "operaciones", "finanzas", "reportes", "catalogo", "ajustes",
    ]);
    expect(sectionsFor("ventas")).toEqual(["dashboard", "bandeja", "expedientes", "servicios", "contactos", "ventas", "catalogo"]);
    expect(sectionsFor("finanzas")).toEqual(["dashboard", "expedientes", "servicios", "finanzas", "reportes"]);
    expect(sectionsFor("gerente")).toEqual(sectionsFor("ventas"));
  });

  it("builds the operations rail without the Gestión group", () => {
    expect(navigationGroups("operaciones").map((g) => [g.group, g.sections.map((s) => s.label)])).toEqual([
      ["Principal", ["Mi día", "Expedientes"]],
      ["Viajes", ["Servicios", "Salidas", "Pasajeros"]],
    ]);
  });

  it("orders the rail by the section table, not by the role's list", () => {
    expect(navigationGroups("admin")[2].sections.map((s) => s.key)).toEqual(["gerencia", "finanzas", "reportes", "ajustes"]);
  });

  it("falls back to the landing section when the role lacks the wanted one", () => {
    expect(visibleSection("operaciones", "ventas")).toBe("dashboard");
    expect(visibleSection("operaciones", "pasajeros")).toBe("pasajeros");
  });

  it.each([
    ["Lucía Demo", "LD"],
    ["  maría   del carmen ruiz", "MD"],
    ["Gerencia", "G"],
    ["", ""],
  ])("initials of %j", (name, expected) => {
    expect(initials(name)).toBe(expected);
  });
});
