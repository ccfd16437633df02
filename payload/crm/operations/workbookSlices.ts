// Long work on the page in slices. A workbook of agency size gives tens of thousands of rows to
// check and convert; done in one go, the page would stop answering for seconds. The work is
// written once, as a generator that yields wherever it may be interrupted; `runSteps` runs it
// to the end at once (tests, small inputs), `runStepsInSlices` runs it a few milliseconds at a
// time and lets the page handle clicks, typing and painting in between. Both give the same result.

/** Work that may be interrupted at each `yield`; its return value is the result. */
export type Steps<T> = Generator<void, T, void>;

/** Runs the work to the end without pausing. */
export function runSteps<T>(steps: Steps<T>): T {
  for (;;) {
    const step = steps.next();
    if (step.done) return step.value;
  }
}

/** The next task of the event loop: what is waiting (input, painting) runs first. */
export function nextTask(): Promise<void> {
  if (typeof MessageChannel === "function") {
    return new Promise((resolve) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => {
        channel.port1.close();
        resolve();
      };
      channel.port2.postMessage(null);
    });
  }
  return new Promise((resolve) => setTimeout(resolve, 0));
}

/** How long one slice may keep the page busy. */
export const SLICE_BUDGET_MS = 12;

export interface SliceOptions {
  budgetMs?: number;
  /** A clock in milliseconds (tests pass their own). */
  now?: () => number;
  /** What runs between two slices. */
  pause?: () => Promise<void>;
}

/** Runs the work in slices of at most about `budgetMs`, pausing between them. */
export async function runStepsInSlices<T>(steps: Steps<T>, options: SliceOptions = {}): Promise<T> {
  const { budgetMs = SLICE_BUDGET_MS, now = () => performance.now(), pause = nextTask } = options;
  let sliceStart = now();
  for (;;) {
    const step = steps.next();
    if (step.done) return step.value;
    if (now() - sliceStart >= budgetMs) {
      await pause();
      sliceStart = now();
    }
  }
}

/** The list of `each` of the items, yielding after every item. */
export function* mapSteps<A, B>(items: readonly A[], each: (item: A) => B): Steps<B[]> {
  const out: B[] = [];
  for (const item of items) {
    out.push(each(item));
    yield;
  }
  return out;
}
