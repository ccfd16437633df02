import { describe, expect, it } from "vitest";
import { chooseStartRoute, linkOrigin, routeFromHash } from "./routes";

const CRM = { lead: false, paxId: null };
const LEAD = { lead: true, paxId: null };
const pax = (id: string) => ({ lead: false, paxId: id });

describe("routeFromHash", () => {
  it.each([
    ["", CRM],
    ["#", CRM],
    ["#/", CRM],
    ["#/COTIZAR", LEAD],
    ["#cotizacion-2024", LEAD],
    ["#leads", LEAD],
    ["#lead", LEAD],
    ["#pasajero/ABC/x?y=1", pax("abc")],
    ["#/pax/S-9?x=1", pax("s-9")],
    ["#pasajero/", CRM],
    ["#pasajero/?a=1", CRM],
    ["#ventas", CRM],
  ])("%s", (hash, route) => {
    expect(routeFromHash(hash)).toEqual(route);
  });
});

describe("chooseStartRoute", () => {
  const at = (hash: string, search: string, pathname = "/C:/Valdoranta/CRM-local.html") => chooseStartRoute({ hash, search, pathname });

  it("prefers the hash, then the query, then the path", () => {
    expect(at("#pax/H1", "?form=lead")).toEqual(pax("h1"));
    expect(at("#nada", "?form=lead")).toEqual(LEAD);
    expect(at("", "?cotizar=1")).toEqual(LEAD);
    expect(at("", "?cotizar=2")).toEqual(CRM);
  });

  it("takes the departure of the query form unchanged", () => {
    expect(at("", "?form=pasajero&salida=S1")).toEqual(pax("S1"));
    expect(at("", "?form=pasajero")).toEqual(CRM);
    expect(at("", "?form=pasajero&salida=")).toEqual(CRM);
  });

  it.each([
    ["/lead", LEAD],
    ["/app/COTIZAR", LEAD],
    ["/x/cotizacion", LEAD],
    ["/leads", CRM],
    ["/pasajero/Abc/otro", pax("abc")],
    ["/web/pax/Z9", pax("z9")],
    ["/pasajero/", CRM],
  ])("path %s", (path, route) => {
    expect(at("", "", path)).toEqual(route);
  });
});

describe("linkOrigin", () => {
  const disk = { protocol: "file:", origin: "null" };
  it("uses a given address, a served page, the cloud address, then the page", () => {
    expect(linkOrigin("https://agencia.pe/x/y", "https://nube.pe", disk)).toBe("https://agencia.pe");
    expect(linkOrigin("no es una url", undefined, { protocol: "https:", origin: "https://crm.pe" })).toBe("https://crm.pe");
    expect(linkOrigin(undefined, " https://nube.pe/api ", disk)).toBe("https://nube.pe");
    expect(linkOrigin(undefined, "", disk)).toBe("null");
  });
});
