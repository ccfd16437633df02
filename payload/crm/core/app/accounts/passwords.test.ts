import { describe, expect, it } from "vitest";
import { pbkdf2Sync } from "node:crypto";
import { generateCredentials, hashPassword, hashWithSalt, verifyPassword } from "./passwords";

describe("password hashes", () => {
  it("derive PBKDF2-HMAC-SHA-256 with 600000 iterations over the salt text", async () => {
    const salt = "0b8f5c7e-3a0d-4c4e-9f43-2f5d2a1b6c70";
    const expected = pbkdf2Sync("contraseña segura", Buffer.from(salt, "utf8"), 600_000, 32, "sha256").toString("hex");
    expect(await hashWithSalt("contraseña segura", salt)).toBe("pbkdf2:" + salt + ":" + expected);
  });

  it("use a fresh UUID as salt and verify only the right password", async () => {
    const hash = await hashPassword("clave-de-prueba-1");
    expect(hash).toMatch(/^pbkdf2:[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}:[0-9a-f]{64}$/);
    expect(await hashPassword("clave-de-prueba-1")).not.toBe(hash);
    expect(await verifyPassword("clave-de-prueba-1", hash)).toBe(true);
    expect(await verifyPassword("clave-de-prueba-2", hash)).toBe(false);
  });

  it.each([["clave-de-prueba-1"], [""], ["sha256:abc:def"], ["pbkdf2:"], ["pbkdf2:sal"], ["pbkdf2:sal:XYZ"]])(
    "never verify a stored value in another form: %s",
    async (stored) => {
      expect(await verifyPassword("clave-de-prueba-1", stored)).toBe(false);
    },
  );
});

describe("generateCredentials", () => {
  it.each([
    ["Íñigo Ávila Peña", "inigo.avila.pena"],
    ["  Ana   María ", "ana.maria"],
    ["Ana  ·  María", "ana.maria"],
    ["José-Luis O'Neill", "joseluis.oneill"],
    ["Zoë Brontë\tDuarte", "zoe.bronte.duarte"],
    ["J. R. Quispe", "j.r.quispe"],
    ["...Ana...", "ana"],
    ["María 2", "maria.2"],
    ["@#$ %&!", "usuario"],
    ["¡¿!?", "usuario"],
    [" · . · ", "usuario"],
    ["李 小龍", "usuario"],
  ])("%j gives %s and two digits", (name, base) => {
    const { username } = generateCredentials(name, () => 0.5);
    expect(username).toBe(base + "55");
    expect(generateCredentials(name).username).toMatch(new RegExp("^" + base.replace(/\./g, "\\.") + "[1-9][0-9]$"));
  });

  it("appends 10 to 99 and gives an 18-character password from a UUID", () => {
    expect(generateCredentials("Ana", () => 0).username).toBe("ana10");
    expect(generateCredentials("Ana", () => 0.999999).username).toBe("ana99");
    const { password } = generateCredentials("Ana");
    expect(password).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}$/);
  });
});
