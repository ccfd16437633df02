// The CRM's one clock. Every "now" and "today" of the application reads the
// current instant through nowMs(), never through its own Date.now() or new
// Date(), so the whole application can be pinned to one instant:
//
// - Unit tests: vi.useFakeTimers() + vi.setSystemTime(instant) (the default
//   source reads Date.now()), or setClock(instant) / setClock(() => ms) and
//   setClock(null) afterwards to return to the real clock.
// - Browser tests: Playwright's page.clock.setFixedTime(...) or
//   page.clock.install({ time }) before the page loads; the page's
//   Date.now() is then the pinned instant.

type ClockSource = () => number;

const systemClock: ClockSource = () => Date.now();
let source: ClockSource = systemClock;

/** The current instant in milliseconds since the epoch. */
export function nowMs(): number {
  return source();
}

/** The current instant as a Date. */
export function now(): Date {
  return new Date(nowMs());
}

/** The current instant as an ISO 8601 text in UTC ("…T…Z" with milliseconds). */
export function nowIso(): string {
  return now().toISOString();
}

/**
 * Replace the clock: a fixed instant (milliseconds, Date or ISO text), a
 * function giving milliseconds, or null for the system clock again.
 */
export function setClock(clock: number | Date | string | ClockSource | null): void {
  if (clock === null) {
    source = systemClock;
  } else if (typeof clock === "function") {
    source = clock;
  } else {
    const ms = typeof clock === "number" ? clock : new Date(clock).getTime();
    if (!Number.isFinite(ms)) throw new RangeError("Instante no válido para el reloj");
    source = () => ms;
  }
}
