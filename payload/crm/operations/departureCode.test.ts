import { describe, expect, it } from "vitest";
import type { TourRecord } from "../core";
import { salida } from "../core/app/testing/fixtures";
import { CODE_NEEDS_PROGRAM_AND_DATE, departureCodePrefix, suggestDepartureCode } from "./departureCode";

const tour = (id: string, name: string) => ({ id, name }) as TourRecord;
const programs = [tour("nan", "Ñandú Trek"), tour("cus", "Cusco Clásico"), tour("num", "1 2 3 ¡!"), tour("ab", "Ab")];

describe("departureCodePrefix", () => {
  it.each([
    ["Ñandú Trek", "AND"], // Ñ and ú are dropped, not turned into N and u
    ["Cusco Clásico", "CUS"],
    ["Ab", "AB"],
    ["1 2 3 ¡!", "SAL"],
    ["", "SAL"],
    ["  valle   sagrado", "VAL"],
  ])("%j → %s", (name, prefix) => expect(departureCodePrefix(name)).toBe(prefix));
});

describe("suggestDepartureCode", () => {
  it("asks for a program and a date first", () => {
    expect(suggestDepartureCode(programs, [], "", "2025-07-01")).toEqual({ error: CODE_NEEDS_PROGRAM_AND_DATE });
    expect(suggestDepartureCode(programs, [], "nan", "")).toEqual({ error: CODE_NEEDS_PROGRAM_AND_DATE });
  });

  it.each([
    ["the first group of an empty day", "nan", "2025-07-01", [], "AND-20250701-G1"],
    ["an id that names no program", "gone", "2025-07-01", [], "SAL-20250701-G1"],
    ["a day with one departure already", "cus", "2025-04-12", [salida("a", { departureDate: "2025-04-12", code: "CUS-20250412-G1" })], "CUS-20250412-G2"],
    ["departures of other days do not count", "cus", "2025-04-12", [salida("a", { departureDate: "2025-04-13", code: "CUS-20250413-G1" })], "CUS-20250412-G1"],
    [
      "groups of the day across programs share the numbering",
      "cus",
      "2025-04-12",
      [salida("a", { departureDate: "2025-04-12", code: "AND-20250412-G1" }), salida("b", { departureDate: "2025-04-12", code: "AND-20250412-G2" })],
      "CUS-20250412-G3",
    ],
    [
      "a number left free by a deleted departure is given again",
      "cus",
      "2025-04-12",
      [salida("a", { departureDate: "2025-04-12", code: "CUS-20250412-G1" }), salida("c", { departureDate: "2025-04-12", code: "CUS-20250412-G3" })],
      "CUS-20250412-G2",
    ],
    [
      "a departure of the day without a group number still holds one",
      "cus",
      "2025-04-12",
      [salida("a", { departureDate: "2025-04-12", code: "Privado Gómez" }), salida("b", { departureDate: "2025-04-12", code: "CUS-20250412-G1" })],
      "CUS-20250412-G3",
    ],
  ])("%s", (_case, programId, date, departures, code) => {
    expect(suggestDepartureCode(programs, departures, programId, date)).toEqual({ code });
  });

  it("does not count the departure being edited, so asking again keeps its number", () => {
    const day = [salida("a", { departureDate: "2025-04-12", code: "CUS-20250412-G1" }), salida("b", { departureDate: "2025-04-12", code: "CUS-20250412-G2" })];
    expect(suggestDepartureCode(programs, day, "cus", "2025-04-12", "b")).toEqual({ code: "CUS-20250412-G2" });
    expect(suggestDepartureCode(programs, day, "cus", "2025-04-12")).toEqual({ code: "CUS-20250412-G3" });
  });
});
