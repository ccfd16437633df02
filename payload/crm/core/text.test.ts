import { describe, expect, it } from "vitest";
import { formatDate } from "./dates";
import { compareText, fieldText } from "./text";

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

describe("compareText", () => {
  it("orders ISO dates and instants as their text, and keeps equal ones in place when sorting", () => {
    const days = [{ d: "2026-12-20", n: 1 }, { d: "2026-02-01", n: 2 }, { d: "2026-12-20", n: 3 }, { d: "2026-12-19T23:00:00Z", n: 4 }];
    expect([...days].sort((a, b) => compareText(a.d, b.d)).map((x) => x.n)).toEqual([2, 4, 1, 3]);
    expect(compareText("a", "a")).toBe(0);
  });
});
