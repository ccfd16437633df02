import { describe, expect, it } from "vitest";
import { FILTERS_CLEARED_BY_RESET } from "../core";
import { DEPARTURE_FILTER_KEYS } from "./departureFilters";
import { MOVEMENT_FILTER_KEYS } from "./movements";
import { PASSENGER_FILTER_KEYS } from "./passengers";

describe("the CRM-wide filter reset and the screens' own filter names", () => {
  it("clears every filter of departures, passengers and money, and leaves the passenger toggles", () => {
    const screenKeys = [...Object.values(DEPARTURE_FILTER_KEYS), ...Object.values(PASSENGER_FILTER_KEYS.texts), ...Object.values(MOVEMENT_FILTER_KEYS)];
    expect(screenKeys.filter((key) => !FILTERS_CLEARED_BY_RESET.includes(key))).toEqual([]);
    expect(Object.values(PASSENGER_FILTER_KEYS.toggles).filter((key) => FILTERS_CLEARED_BY_RESET.includes(key))).toEqual([]);
  });
});
