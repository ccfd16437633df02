import { describe, expect, it } from "vitest";
import { lead, snapshotWith } from "../testing/fixtures";
import { isEmptyAgency } from "./useDataTools";

describe("sample data offer", () => {
  it("disappears once any of the six collections has a record", () => {
    expect(isEmptyAgency(snapshotWith({ conversations: [{ id: "c", phone: "1", message: "hola", at: "2026-01-01 10:00", leadId: "" }] }))).toBe(true);
    expect(isEmptyAgency(snapshotWith({ servicios: [{ id: "s" } as never] }))).toBe(false);
    expect(isEmptyAgency(snapshotWith({ leads: [lead("a")] }))).toBe(false);
  });
});
