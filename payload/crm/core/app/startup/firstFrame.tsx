// The moment the CRM's first screen has been drawn. Work the first frame does not need (loading
// the other screens, focusing the first field of a page) waits for it, so that the frame is not
// held back by it.
import { useEffect } from "react";

const afterDrawn: (() => void)[] = [];
let drawn = false;

/** Whether the CRM's first screen has been drawn. */
export function firstFrameDrawn(): boolean {
  return drawn;
}

/** Runs `task` once the CRM's first screen has been drawn (at once if it has been). */
export function whenFirstFrameDrawn(task: () => void): void {
  if (drawn) task();
  else afterDrawn.push(task);
}

/** Mounted with the first screen: marks the frame after it as drawn. */
export function FirstFrame() {
  useEffect(() => {
    requestAnimationFrame(() =>
      setTimeout(() => {
        drawn = true;
        for (const task of afterDrawn.splice(0)) task();
      }, 0),
    );
  }, []);
  return null;
}

/**
 * Focuses the element with this id when the page appears: after the first frame at start-up
 * (focusing lays the page out, which the frame then does not have to wait for), at once later.
 */
export function useFirstFocus(id: string): void {
  useEffect(() => {
    let active = true;
    whenFirstFrameDrawn(() => {
      if (active) document.getElementById(id)?.focus();
    });
    return () => {
      active = false;
    };
  }, [id]);
}
