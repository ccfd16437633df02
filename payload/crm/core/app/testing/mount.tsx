// Components drawn into the test page (happy-dom) inside React's `act`; every root is unmounted
// and the page emptied after each test.
import { afterEach } from "vitest";
import { act, type ReactNode } from "react";
import { createRoot, type Root } from "react-dom/client";

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

const roots: Root[] = [];
afterEach(() => {
  act(() => {
    for (const root of roots.splice(0)) root.unmount();
  });
  document.body.innerHTML = "";
});

function newRoot(): { container: HTMLElement; root: Root } {
  const container = document.body.appendChild(document.createElement("div"));
  const root = createRoot(container);
  roots.push(root);
  return { container, root };
}

/** Draws `element` into a new container of the page. */
export function mount(element: ReactNode): { container: HTMLElement; root: Root } {
  const drawn = newRoot();
  act(() => drawn.root.render(element));
  return drawn;
}

/** Draws `element` and lets the promises it starts on mount settle. */
export async function mountSettled(element: ReactNode): Promise<{ container: HTMLElement; root: Root }> {
  const drawn = newRoot();
  await act(async () => drawn.root.render(element));
  return drawn;
}
