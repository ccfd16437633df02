import { describe, expect, it } from "vitest";
import { format } from "date-fns";
import { es } from "date-fns/locale";
import { addDays } from "../../dates";
import { longToday } from "./AppShell";

describe("longToday", () => {
  it("writes every day of two years the way the Spanish calendar does", () => {
    // 2027 and 2028 (a leap year): every weekday in every month.
    for (let n = 0; n < 731; n += 1) {
      const date = addDays("2027-01-01", n);
      const [y, m, d] = date.split("-").map(Number);
      expect([date, longToday(date)]).toEqual([date, format(new Date(y, m - 1, d), "EEEE, d 'de' MMMM", { locale: es })]);
    }
  });

  it.each([
    ["2026-12-19", "sábado, 19 de diciembre"],
    ["2027-09-01", "miércoles, 1 de septiembre"],
  ])("%s is %s", (date, text) => {
    expect(longToday(date)).toBe(text);
  });
});
