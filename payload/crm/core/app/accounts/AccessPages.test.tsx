// @vitest-environment happy-dom
import { describe, expect, it, vi } from "vitest";
import { act } from "react";
import { mount } from "../testing/mount";
import { ACCOUNT_TEXT } from "./accountRules";
import { PasswordChangePage } from "./AccessPages";

function type(input: HTMLInputElement, value: string) {
  const setter = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value")!.set!;
  setter.call(input, value);
  input.dispatchEvent(new Event("input", { bubbles: true }));
}

describe("PasswordChangePage", () => {
  it("shows the failure inline and lets the user try again when saving the new password fails", async () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    const onChange = vi.fn().mockRejectedValueOnce(new Error("almacenamiento lleno")).mockResolvedValueOnce(undefined);
    const { container } = mount(<PasswordChangePage name="Ana" onChange={onChange} />);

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
