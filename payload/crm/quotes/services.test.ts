import { describe, expect, it } from "vitest";
import type { ServicioRecord } from "../core";
import { lead, snapshotWith } from "../core/app/testing/fixtures";
import { SERVICE_MESSAGES, emptyService, saveService, serviceKindCounts, serviceRows, servicesEmptyText, scopedServices, type ServiceFilters } from "./services";

function service(id: string, fields: Partial<ServicioRecord> = {}): ServicioRecord {
  return { id, leadId: "a", tipo: "Tour", detalle: "Valle Sagrado", inicio: "2030-05-10", fin: "2030-05-11", proveedor: "", codigo: "", estado: "Por solicitar", notas: "", ...fields };
}

const ana = lead("a", { name: "Ana Quispe" });
const beto = lead("b", { name: "Beto Rojas" });
const hidden = lead("h", { name: "Oculta" });
const list = [
  service("1", { inicio: "2030-06-01", fin: "2030-06-01", tipo: "Hotel", detalle: "Hotel Plaza · doble", proveedor: "Casa Andina", codigo: "HX-99" }),
  service("2", { leadId: "b", inicio: "2030-05-01", fin: "2030-05-02", tipo: "Vuelo", detalle: "LIM-CUZ LA2041" }),
  service("3", { inicio: "2030-05-01", fin: "2030-05-01", estado: "Confirmado", proveedor: "Andes Tours", codigo: "AT-1" }),
  service("4", { leadId: "h", tipo: "Paquete" }),
];
const none: ServiceFilters = { scope: "", tipo: "", estado: "", search: "" };

describe("the services list", () => {
  it("shows the visible leads' services by start date, equal dates in stored order, with their lines", () => {
    const rows = serviceRows(list, [ana, beto], none);
    expect(rows.map((r) => r.service.id)).toEqual(["2", "3", "1"]);
    expect(rows[0]).toMatchObject({ heading: "Vuelo · Por solicitar", title: "LIM-CUZ LA2041 · Beto Rojas", details: "01/05/2030 – 02/05/2030 · Proveedor pendiente · Sin código" });
    expect(rows[2].details).toBe("01/06/2030 – 01/06/2030 · Casa Andina · HX-99");
  });

  it.each<[string, Partial<ServiceFilters>, string[]]>([
    ["one lead", { scope: "b" }, ["2"]],
    ["a hidden lead's scope", { scope: "h" }, []],
    ["a kind", { tipo: "Hotel" }, ["1"]],
    ["a state", { estado: "Confirmado" }, ["3"]],
    ["the lead's name", { search: "BETO" }, ["2"]],
    ["the supplier", { search: "casa andina" }, ["1"]],
    ["the code", { search: "at-1" }, ["3"]],
    ["the description", { search: "plaza" }, ["1"]],
    ["kind and search together", { tipo: "Tour", search: "plaza" }, []],
  ])("filters by %s", (_case, change, ids) => {
    expect(serviceRows(list, [ana, beto], { ...none, ...change }).map((r) => r.service.id)).toEqual(ids);
  });

  it("counts the kinds of the services in scope", () => {
    expect(serviceKindCounts(scopedServices(list, [ana, beto], ""))).toEqual({ Paquete: 0, Vuelo: 1, Hotel: 1, Tour: 1 });
    expect(serviceKindCounts(scopedServices(list, [ana, beto, hidden], "h"))).toEqual({ Paquete: 1, Vuelo: 0, Hotel: 0, Tour: 0 });
  });

  it("says why it is empty", () => {
    expect(servicesEmptyText(3, 2)).toBe(SERVICE_MESSAGES.noMatch);
    expect(servicesEmptyText(0, 2)).toBe(SERVICE_MESSAGES.noServices);
    expect(servicesEmptyText(0, 0)).toBe(SERVICE_MESSAGES.noLeads);
  });
});

describe("saving a service", () => {
  const snapshot = snapshotWith({ leads: [ana, beto, hidden], servicios: list });
  const visible = [ana, beto];

  it("appends a new one with an id, texts trimmed", () => {
    const draft = { ...emptyService("b"), detalle: "  Lima city tour ", inicio: "2030-05-03", fin: "2030-05-03", notas: " recojo 9:00 " };
    const result = saveService(snapshot, visible, draft);
    if ("error" in result) throw new Error(result.error);
    expect(result.snapshot.servicios.slice(0, 4)).toEqual(list);
    expect(result.snapshot.servicios[4]).toMatchObject({ leadId: "b", tipo: "Paquete", detalle: "Lima city tour", estado: "Por solicitar", notas: "recojo 9:00" });
    expect(result.snapshot.servicios[4].id).toMatch(/^[0-9a-f-]{36}$/);
  });

  it("replaces the stored one with the same id in place", () => {
    const result = saveService(snapshot, visible, { ...list[1], estado: "Solicitado", proveedor: "LATAM" });
    if ("error" in result) throw new Error(result.error);
    expect(result.snapshot.servicios.map((s) => [s.id, s.estado])).toEqual([["1", "Por solicitar"], ["2", "Solicitado"], ["3", "Confirmado"], ["4", "Por solicitar"]]);
  });

  it.each<[string, Partial<ServicioRecord>, string]>([
    ["confirmed with a supplier but no code", { estado: "Confirmado", proveedor: "Andes", codigo: " " }, SERVICE_MESSAGES.confirm],
    ["confirmed with a code but no supplier", { estado: "Confirmado", proveedor: "", codigo: "X1" }, SERVICE_MESSAGES.confirm],
    ["ending before it starts", { inicio: "2030-05-10", fin: "2030-05-09" }, SERVICE_MESSAGES.check],
    ["without an end", { fin: "" }, SERVICE_MESSAGES.check],
    ["on a date off the calendar", { inicio: "2030-02-30", fin: "2030-03-01" }, SERVICE_MESSAGES.check],
    ["without a description", { detalle: "   " }, SERVICE_MESSAGES.check],
    ["without a lead", { leadId: "" }, SERVICE_MESSAGES.check],
    ["for a lead the person does not see", { leadId: "h" }, SERVICE_MESSAGES.check],
    ["over a hidden lead's service", { id: "4", leadId: "a" }, SERVICE_MESSAGES.check],
    ["of an unknown kind", { tipo: "Crucero" as never }, SERVICE_MESSAGES.check],
  ])("is refused %s", (_case, change, message) => {
    expect(saveService(snapshot, visible, { ...service(""), ...change })).toEqual({ error: message });
  });

  it("confirms with supplier and code, on a one-day service", () => {
    expect(saveService(snapshot, visible, { ...service(""), estado: "Confirmado", proveedor: "Andes", codigo: "X1", fin: "2030-05-10" })).toHaveProperty("snapshot");
  });
});
