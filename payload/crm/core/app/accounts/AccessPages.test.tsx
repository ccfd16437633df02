// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from "vitest";
import { act } from "react";
import { createRoot, type Root } from "react-dom/client";
import { ACCOUNT_TEXT } from "./accountRules";
import { PasswordChangePage } from "./AccessPages";

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

let root: Root | undefined;
afterEach(() => {
  act(() => root?.unmount());
  document.body.innerHTML = "";
});

function type(input: HTMLInputElement, value: string) {
  const setter = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value")!.set!;
  setter.call(input, value);
  input.dispatchEvent(new Event("input", { bubbles: true }));
}

describe("PasswordChangePage", () => {
  it("shows the failure inline and lets the user try again when saving the new password fails", async () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    const onChange = vi.fn().mockRejectedValueOnce(new Error("almacenamiento lleno")).mockResolvedValueOnce(undefined);
    const container = document.body.appendChild(document.createElement("div"));
    root = createRoot(container);
    act(() => root!.render(<PasswordChangePage name="Ana" onChange={onChange} />));

    const input = container.querySelector<HTMLInputElement>('input[type="password"]')!;
    const button = container.querySelector<HTMLButtonElement>('button[type="submit"]')!;
    act(() => type(input, "una-clave-larga"));
    await act(async () => button.click());

    expect(onChange).toHaveBeenCalledWith("una-clave-larga");
    expect(container.querySelector('[role="alert"]')?.textContent).toBe(ACCOUNT_TEXT.accessFailed);
    expect(button.disabled).toBe(false);
    expect(input.value).toBe("una-clave-larga");

    await act(async () => button.click());
    expect(onChange).toHaveBeenCalledTimes(2);
    expect(input.value).toBe("");
  });
});
