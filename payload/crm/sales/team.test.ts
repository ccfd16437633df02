import { describe, expect, it } from "vitest";
import { DEMO_TEAM, teamFromAccounts } from "./team";

describe("agency team", () => {
  it("takes administrators and sellers in account order; pending or inactive accounts get no work", () => {
    const team = teamFromAccounts([
      { id: "u1", name: "Gerencia", role: "admin", active: true },
      { id: "o", name: "Olga", role: "operaciones", active: true },
      { id: "s1", name: "Sara", role: "ventas", active: true, mustChangePassword: true },
      { id: "s2", name: "Saúl", role: "ventas", active: false },
      { id: "s3", name: "Sofía", role: "ventas", active: true },
      { id: "f", name: "Fidel", role: "finanzas", active: true },
    ]);
    expect(team).toEqual([
      { id: "u1", name: "Gerencia", sales: false, active: true },
      { id: "s1", name: "Sara", sales: true, active: false },
      { id: "s2", name: "Saúl", sales: true, active: false },
      { id: "s3", name: "Sofía", sales: true, active: true },
    ]);
  });

  it("is fixed in the demo: the administrator and two sellers", () => {
    expect(DEMO_TEAM.map((m) => [m.id, m.sales, m.active])).toEqual([
      ["u1", false, true],
      ["v1", true, true],
      ["v2", true, true],
    ]);
  });
});
