import { afterEach, describe, expect, it, vi } from "vitest";
import { nowIso, setClock } from "./clock";
import { addDays, formatDate, goalKey, isRealDate, limaDate, limaDateTime, nowLimaDateTime, todayLima } from "./dates";

afterEach(() => {
  setClock(null);
  vi.useRealTimers();
});

describe("addDays", () => {
  it.each([
    ["2024-01-31", 1, "2024-02-01"],
    ["2024-02-28", 1, "2024-02-29"],
    ["2023-02-28", 1, "2023-03-01"],
    ["2024-12-31", 1, "2025-01-01"],
    ["2025-03-01", -1, "2025-02-28"],
    ["2024-03-10", 0, "2024-03-10"],
    ["2024-02-30", 0, "2024-03-01"],
    ["2025-06-01", 365, "2026-06-01"],
    ["2024-03-10", 1.5, ""],
    ["mañana", 1, ""],
    ["", 0, ""],
    ["2024-02-32", 0, ""],
    ["2024-13-01", 0, ""],
    ["2025-06-01T15:00:00.000Z", 0, ""],
    ["2025-06-01", Number.NaN, ""],
    ["9999-12-31", 1, ""],
  ])("addDays(%j, %s) = %j", (date, n, expected) => {
    expect(addDays(date, n)).toBe(expected);
  });

  it.each([
    ["2024-02-29", true],
    ["2023-02-29", false],
    ["2024-02-30", false],
    ["2024-04-31", false],
    ["2024-4-01", false],
    ["", false],
    ["2025-06-01", true],
  ])("isRealDate(%j) is %s", (date, real) => {
    expect(isRealDate(date)).toBe(real);
  });
});

describe("formatDate", () => {
  it.each([
    ["", "Sin fecha"],
    [undefined, "Sin fecha"],
    ["2025-06-01", "01/06/2025"],
    ["2025-06-01T15:00:00.000Z", "01/06/2025"],
  ])("formatDate(%j) = %j", (date, text) => {
    expect(formatDate(date)).toBe(text);
  });
});

describe("Lima calendar", () => {
  it.each([
    // 23:30 in Lima is 04:30 UTC of the next day.
    ["2025-06-02T04:30:00.000Z", "2025-06-01", "2025-06-01 23:30"],
    ["2025-06-02T05:00:00.000Z", "2025-06-02", "2025-06-02 00:00"],
    ["2025-01-01T00:10:00.000Z", "2024-12-31", "2024-12-31 19:10"],
    ["2025-06-01T12:00:00.000Z", "2025-06-01", "2025-06-01 07:00"],
  ])("at %s today in Lima is %s", (instant, date, wall) => {
    setClock(instant);
    expect(todayLima()).toBe(date);
    expect(nowLimaDateTime()).toBe(wall);
    expect(limaDate(instant)).toBe(date);
    expect(limaDateTime(Date.parse(instant))).toBe(wall);
  });

  it("follows fake timers when no clock is set", () => {
    vi.useFakeTimers();
    vi.setSystemTime(new Date("2025-03-01T03:00:00.000Z"));
    expect(todayLima()).toBe("2025-02-28");
    expect(nowIso()).toBe("2025-03-01T03:00:00.000Z");
  });

  it.each([
    ["ayer", "", ""],
    [Number.NaN, "", ""],
    // A bare date is that date, not the UTC midnight of the evening before.
    ["2025-06-01", "2025-06-01", "2025-06-01 00:00"],
    ["2024-02-30", "", ""],
    ["2025-06-01T03:00:00.000Z", "2025-05-31", "2025-05-31 22:00"],
  ])("reads %j as the Lima date %j", (value, date, wall) => {
    expect(limaDate(value)).toBe(date);
    expect(limaDateTime(value)).toBe(wall);
  });

  it("reads every instant the way the time-zone database does, before and after Lima's last daylight saving", () => {
    const zone = new Intl.DateTimeFormat("en-CA", {
      timeZone: "America/Lima",
      year: "numeric",
      month: "2-digit",
      day: "2-digit",
      hour: "2-digit",
      minute: "2-digit",
      hourCycle: "h23",
    });
    const expected = (ms: number) => {
      const p = Object.fromEntries(zone.formatToParts(ms).map((x) => [x.type, x.value]));
      return `${p.year}-${p.month}-${p.day} ${p.hour}:${p.minute}`;
    };
    const hour = 3_600_000;
    const instants = [
      // Summer time of 1994 (UTC−4) up to its end on 1 April, 00:00 local, and the hours after.
      ...Array.from({ length: 12 }, (_, i) => Date.UTC(1994, 3, 1, 0) + i * 30 * 60_000),
      Date.UTC(1994, 0, 15, 3, 30),
      Date.UTC(1987, 1, 1, 4, 30),
      Date.UTC(1970, 0, 1),
      // Midnight in Lima, every 97 days from 1994 to 2060.
      ...Array.from({ length: 250 }, (_, i) => Date.UTC(1994, 3, 2, 5) + i * 97 * 24 * hour - 1),
      Date.UTC(9999, 11, 31, 23, 59),
      Date.UTC(10000, 0, 1, 4, 59),
      Date.UTC(10000, 0, 1, 5, 0),
    ];
    for (const ms of instants) expect([ms, limaDateTime(ms)]).toEqual([ms, expected(ms)]);
  });

  it("builds goal keys from the month of a date", () => {
    expect(goalKey("2025-06-30", "PEN")).toBe("2025-06-PEN");
  });
});
