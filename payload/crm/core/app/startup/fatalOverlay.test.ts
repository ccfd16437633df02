// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from "vitest";
import { LateCodeLoadError } from "../lateCode";
import { installFailureHandlers } from "./fatalOverlay";

function rejection(reason: unknown): Event {
  const event = new Event("unhandledrejection", { cancelable: true });
  Object.defineProperty(event, "reason", { value: reason });
  return event;
}

describe("failure handlers", () => {
  afterEach(() => {
    document.body.innerHTML = "";
    vi.restoreAllMocks();
  });

  it("show the overlay for a rejection, but not for late code whose failure the user was already told of", () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    const target = new EventTarget() as unknown as Window;
    installFailureHandlers(target);

    const reported = rejection(new LateCodeLoadError("pdf", new Error("sin red")));
    target.dispatchEvent(reported);
    expect(reported.defaultPrevented).toBe(true);
    expect(document.getElementById("fatal-error-overlay")).toBeNull();

    target.dispatchEvent(rejection(new Error("fallo de verdad")));
    expect(document.getElementById("fatal-error-overlay")?.textContent).toContain("fallo de verdad");
  });
});
