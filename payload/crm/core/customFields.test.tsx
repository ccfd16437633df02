import { describe, expect, it } from "vitest";
import { renderToStaticMarkup } from "react-dom/server";
import type { CustomFieldRecord } from "./types";
import { customFieldsOf, customNumberValue, renderCustomFields, selectOptions, withCustomValue } from "./customFields";

const field = (over: Partial<CustomFieldRecord>): CustomFieldRecord => ({
  id: "f1",
  label: "Campo",
  type: "text",
  module: "ventas",
  required: false,
  createdAt: "2030-01-01T00:00:00.000Z",
  ...over,
});

const fields = [
  field({ id: "a", label: "Hotel", type: "select", options: " Hotel A, ,Aeropuerto ", required: true }),
  field({ id: "b", label: "Pasaporte", module: "pasajeros" }),
  field({ id: "c", label: "Edad", type: "number" }),
  field({ id: "d", label: "Vegano", type: "checkbox" }),
  field({ id: "e", label: "Vacía", type: "select", options: "" }),
];

describe("custom fields", () => {
  it("keeps the module's fields in stored order", () => {
    expect(customFieldsOf(fields, "ventas").map((f) => f.id)).toEqual(["a", "c", "d", "e"]);
    expect(customFieldsOf(undefined, "ventas")).toEqual([]);
  });

  it("reads select options and number values", () => {
    expect(selectOptions(" Hotel A, ,Aeropuerto ")).toEqual(["Hotel A", "Aeropuerto"]);
    expect([customNumberValue(""), customNumberValue("12.5"), customNumberValue("abc")]).toEqual([0, 12.5, 0]);
    expect(withCustomValue({ a: "x" }, "c", 3)).toEqual({ a: "x", c: 3 });
  });

  it("renders labels, the required mark, the select's first choice and the stored values", () => {
    const html = renderToStaticMarkup(renderCustomFields(fields, "ventas", { a: "Aeropuerto", c: 7, d: true }, () => {}));
    expect(html).toContain("Hotel *");
    expect(html).toContain('<option value="">-- Seleccionar --</option>');
    expect(html).toMatch(/<option value="Aeropuerto" selected="">Aeropuerto<\/option>/);
    expect(html).toMatch(/type="number"[^>]*value="7"/);
    expect(html).toMatch(/type="checkbox"[^>]*checked=""/);
    expect(html).not.toContain("Pasaporte");
    // A select without options shows only its label.
    expect(html).toContain("Vacía");
    expect(html.match(/<select/g)).toHaveLength(1);
  });

  it("renders nothing for a module without fields", () => {
    expect(renderToStaticMarkup(renderCustomFields(fields, "finanzas", {}, () => {}))).toBe("");
  });
});
