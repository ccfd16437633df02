import { describe, expect, it } from "vitest";
import { nextTask, runSteps, runStepsInSlices, type Steps } from "./workbookSlices";

/** Squares of 0..n-1, yielding after each, recording how far it got. */
function* squares(n: number, progress: { done: number }): Steps<number[]> {
  const out: number[] = [];
  for (let i = 0; i < n; i += 1) {
    out.push(i * i);
    progress.done = i + 1;
    yield;
  }
  return out;
}

describe("runStepsInSlices", () => {
  it("pauses once a slice has used its budget, and gives the result of running at once", async () => {
    let clock = 0;
    const progress = { done: 0 };
    const seenAtPauses: number[] = [];
    const result = await runStepsInSlices(squares(10, progress), {
      budgetMs: 12,
      // Every reading of the clock moves it on by 5 ms: the third step of a slice ends 15 ms
      // after its start, past the budget.
      now: () => (clock += 5),
      pause: async () => {
        seenAtPauses.push(progress.done);
      },
    });
    expect(result).toEqual(runSteps(squares(10, { done: 0 })));
    expect(seenAtPauses).toEqual([3, 6, 9]);
  });

  it("does not pause work that fits in one slice", async () => {
    let pauses = 0;
    const result = await runStepsInSlices(squares(50, { done: 0 }), { now: () => 0, pause: async () => void (pauses += 1) });
    expect(result).toHaveLength(50);
    expect(pauses).toBe(0);
  });

  it("lets the page's other tasks run between slices", async () => {
    // Work that goes on until a timer has fired (or gives up): run at once, the timer cannot
    // fire; run in slices that pause at every step, it does, long before the limit.
    function* untilTimer(flag: { fired: boolean }): Steps<number> {
      let steps = 0;
      while (!flag.fired && steps < 100_000) {
        steps += 1;
        yield;
      }
      return steps;
    }
    const atOnce = { fired: false };
    setTimeout(() => (atOnce.fired = true), 0);
    expect(runSteps(untilTimer(atOnce))).toBe(100_000);

    const sliced = { fired: false };
    setTimeout(() => (sliced.fired = true), 0);
    const steps = await runStepsInSlices(untilTimer(sliced), { budgetMs: 0 });
    expect(sliced.fired).toBe(true);
    expect(steps).toBeLessThan(100_000);
  });

  it("passes on a failure of the work", async () => {
    function* failing(): Steps<never> {
      yield;
      throw new Error("fila ilegible");
    }
    await expect(runStepsInSlices(failing(), { budgetMs: 0, pause: nextTask })).rejects.toThrow("fila ilegible");
  });
});
