import { describe, expect, it } from "vitest";
import { formatDate } from "./dates";
import { fieldText } from "./text";

describe("fieldText", () => {
  it.each([
    ["Ana", "Ana"],
    ["", ""],
    [51999000111, "51999000111"],
    [0, "0"],
    [Number.POSITIVE_INFINITY, ""],
    [Number.NaN, ""],
    [true, "true"],
    [null, ""],
    [undefined, ""],
    [{ id: "x" }, ""],
    [{ toString: 1, valueOf: 1 }, ""],
    [["Ana"], ""],
  ])("%j reads as %j", (value, text) => {
    expect(fieldText(value)).toBe(text);
  });

  it("lets formatDate take any stored value", () => {
    expect(formatDate({ toString: 1 } as never)).toBe("Sin fecha");
    expect(formatDate(["2026-12-20"] as never)).toBe("Sin fecha");
    expect(formatDate("2026-12-20")).toBe("20/12/2026");
  });
});
