import { describe, expect, it } from "vitest";
import {
  ACCOUNT_TEXT,
  canOfferRemoval,
  changePassword,
  checkChangedPassword,
  checkNewAccess,
  createAccount,
  findSignIn,
  firstAdministrator,
  issueNewPassword,
  removeAccount,
} from "./accountRules";
import { verifyPassword } from "./passwords";
import type { UserRecord } from "./types";

describe("create access", () => {
  it.each([
    ["0123456789", "0123456789", "0123456789"],
    ["          0123456789", "0123456789", "0123456789"],
    ["          0123456789", "          0123456789", null],
    ["012345678", "012345678", null],
    ["0123456789", "0123456789 ", null],
    ["          ", "", null],
  ])("%j / %j", (first, repeat, accepted) => {
    const result = checkNewAccess(first, repeat);
    expect(result).toEqual(accepted === null ? { error: ACCOUNT_TEXT.accessRule } : { password: accepted });
  });

  it("creates exactly the administrator u1 with a verifiable hash", async () => {
    const [admin, ...rest] = await firstAdministrator("clave-larga-1");
    expect(rest).toEqual([]);
    expect(admin).toMatchObject({ id: "u1", name: "Gerencia", username: "admin", role: "admin", active: true });
    expect(admin.mustChangePassword).toBeUndefined();
    expect(await verifyPassword("clave-larga-1", admin.password)).toBe(true);
  });
});

describe("sign-in, password change and team operations", async () => {
  const [admin] = await firstAdministrator("clave-larga-1");
  const created = await createAccount([admin], "  Íñigo Ávila Peña ", "ventas", "2026-01-01T00:00:00.000Z");
  if ("error" in created) throw new Error(created.error);
  const accounts = created.accounts;
  const seller = created.issued.account;

  it("finds the account by the trimmed, case-sensitive user name", async () => {
    expect((await findSignIn(accounts, "  admin ", "clave-larga-1"))?.id).toBe("u1");
    expect(await findSignIn(accounts, "Admin", "clave-larga-1")).toBeNull();
    expect(await findSignIn(accounts, "admin", "otra-clave-1")).toBeNull();
    const inactive: UserRecord[] = accounts.map((a) => (a.id === "u1" ? { ...a, active: false } : a));
    expect(await findSignIn(inactive, "admin", "clave-larga-1")).toBeNull();
  });

  it("creates sellers that must change their password, with the one-time password verifying", async () => {
    expect(seller).toMatchObject({ name: "Íñigo Ávila Peña", role: "ventas", mustChangePassword: true, active: true, createdAt: "2026-01-01T00:00:00.000Z" });
    expect(seller.username).toMatch(/^inigo\.avila\.pena\d\d$/);
    expect(await verifyPassword(created.issued.password, seller.password)).toBe(true);
    expect(await createAccount(accounts, "   ", "ventas", "")).toEqual({ error: ACCOUNT_TEXT.nameMissing });
  });

  it("clears the flag when the password is changed", async () => {
    const changed = await changePassword(accounts, seller.id, "nueva-clave-22");
    const after = changed.find((a) => a.id === seller.id)!;
    expect("mustChangePassword" in after).toBe(false);
    expect(await verifyPassword("nueva-clave-22", after.password)).toBe(true);
    expect(changed.find((a) => a.id === "u1")).toBe(admin);
  });

  it.each([
    ["", ACCOUNT_TEXT.emptyNew],
    ["   ", ACCOUNT_TEXT.emptyNew],
    [" 123456789 ", ACCOUNT_TEXT.shortNew],
  ])("refuses %j as a new password", (text, error) => {
    expect(checkChangedPassword(text)).toEqual({ error });
  });

  it("issues a new password keeping the user name", async () => {
    const issued = await issueNewPassword(accounts, "u1");
    expect(issued!.issued.username).toBe("admin");
    expect(issued!.accounts[0].mustChangePassword).toBe(true);
    expect(await verifyPassword(issued!.issued.password, issued!.accounts[0].password)).toBe(true);
  });

  it("keeps at least one administrator", () => {
    expect(removeAccount(accounts, "u1")).toEqual({ error: ACCOUNT_TEXT.lastAdmin });
    const second: UserRecord = { ...admin, id: "a2", username: "jefa" };
    expect(removeAccount([...accounts, second], "a2")).toEqual(accounts);
    expect(removeAccount(accounts, seller.id)).toEqual([admin]);
  });

  it("never offers to remove the signed-in account or u1", () => {
    expect(canOfferRemoval(admin, "x")).toBe(false);
    expect(canOfferRemoval(seller, seller.id)).toBe(false);
    expect(canOfferRemoval(seller, "u1")).toBe(true);
  });
});
