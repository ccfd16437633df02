import { describe, expect, it } from "vitest";
import { clearAllFilters, FILTERS_CLEARED_BY_RESET } from "./filterReset";

describe("clearAllFilters", () => {
  it("clears the search, the sales filters and the listed screen filters, and leaves the rest", () => {
    const screenFilters = Object.fromEntries(FILTERS_CLEARED_BY_RESET.map((name) => [name, "x"]));
    const kept = { "catalogo.tipo": "Aventura", "catalogo.estado": "activos", "pasajeros.sinSalida": "1" };
    const result = clearAllFilters({
      search: "cusco",
      leadFilters: { stage: "nuevo", origin: "Web", from: "2026-01-01", to: "2026-01-31", tag: "VIP" },
      screenFilters: { ...screenFilters, ...kept },
    });
    expect(result.search).toBe("");
    expect(result.leadFilters).toEqual({ stage: "", origin: "", from: "", to: "", tag: "VIP" });
    expect(result.screenFilters).toEqual({ ...Object.fromEntries(FILTERS_CLEARED_BY_RESET.map((n) => [n, ""])), ...kept });
    // Periods of the summary and the reports are among the cleared ones.
    expect(FILTERS_CLEARED_BY_RESET).toEqual(expect.arrayContaining(["inicio.periodo", "reportes.periodo", "salidas.capacidad", "finanzas.currency"]));
  });
});
