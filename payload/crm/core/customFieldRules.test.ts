import { afterEach, describe, expect, it } from "vitest";
import { addCustomField, customFieldAddedText, removeCustomField } from "./customFieldRules";
import { setClock } from "./clock";
import { normaliseSnapshot } from "./snapshot";
import { lead } from "./app/testing/fixtures";

afterEach(() => setClock(null));

describe("custom field definitions", () => {
  it("adds a trimmed field with its defaults, and nothing for a blank label", () => {
    setClock("2026-04-02T10:00:00.000Z");
    const base = normaliseSnapshot({});
    expect(addCustomField({ label: "   " })(base)).toBe(base);
    const next = addCustomField({ label: "  Punto de recojo ", options: "  ", required: 1 as unknown as boolean })(base);
    expect(next.custom_fields).toEqual([
      { id: expect.stringMatching(/^[0-9a-f-]{36}$/), label: "Punto de recojo", type: "text", module: "ventas", required: true, createdAt: "2026-04-02T10:00:00.000Z" },
    ]);
    const select = addCustomField({ label: "Hotel", type: "select", module: "pasajeros", options: " Hotel A,Hotel B " })(next);
    expect(select.custom_fields[1]).toMatchObject({ type: "select", module: "pasajeros", options: "Hotel A,Hotel B", required: false });
    expect(customFieldAddedText(select.custom_fields[1])).toBe('Campo "Hotel" agregado al módulo pasajeros');
  });

  it("removes a field, leaves stored values, and a new field of the same label gets a new id", () => {
    const withField = addCustomField({ label: "Talla" })(normaliseSnapshot({ leads: [lead("a")] }));
    const oldId = withField.custom_fields[0].id;
    const valued = { ...withField, leads: [{ ...withField.leads[0], custom_data: { [oldId]: "M" } }] };
    const removed = removeCustomField(oldId)(valued);
    expect(removed.custom_fields).toEqual([]);
    expect(removed.leads[0].custom_data).toEqual({ [oldId]: "M" });
    expect(removeCustomField("no-existe")(removed)).toBe(removed);
    const again = addCustomField({ label: "Talla" })(removed);
    expect(again.custom_fields[0].id).not.toBe(oldId);
  });
});
