import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { lead, snapshotWith } from "../testing/fixtures";
import { createMemoryStorage, setStorageArea, type StorageArea } from "./storageArea";
import { DATA_STORAGE_KEY, UNREADABLE_DATA_KEY, loadAppData, saveAppDataLocal } from "./storageService";

let area: StorageArea;
beforeEach(() => {
  area = createMemoryStorage();
  setStorageArea(area);
  vi.spyOn(console, "error").mockImplementation(() => undefined);
  vi.spyOn(console, "warn").mockImplementation(() => undefined);
});
afterEach(() => {
  setStorageArea(null);
  vi.restoreAllMocks();
});

describe("loadAppData", () => {
  it("gives the empty snapshot on first use", async () => {
    const loaded = await loadAppData();
    expect(loaded.leads).toEqual([]);
    expect(loaded.commissionPct).toBe(5);
  });

  it("normalises what is stored, compact or indented", async () => {
    area.setItem(DATA_STORAGE_KEY, JSON.stringify({ leads: [{ ...lead("a"), stage: "ganado" }], tours: [] }, null, 2));
    const loaded = await loadAppData();
    expect(loaded.leads[0].stage).toBe("pago_completado");
    expect(loaded.salidas).toEqual([]);
  });

  it("retries once after a failed read", async () => {
    const text = JSON.stringify(snapshotWith({ leads: [lead("b")] }));
    let calls = 0;
    setStorageArea({
      ...area,
      getItem: () => {
        calls += 1;
        if (calls === 1) throw new Error("ocupado");
        return text;
      },
    });
    expect((await loadAppData()).leads.map((l) => l.id)).toEqual(["b"]);
    expect(console.error).toHaveBeenCalledWith("[storageService] load failed", expect.any(Error));
  });

  it("sets an unreadable document aside before giving the empty snapshot", async () => {
    area.setItem(DATA_STORAGE_KEY, "{ esto no es JSON");
    const loaded = await loadAppData();
    expect(loaded.leads).toEqual([]);
    expect(area.getItem(UNREADABLE_DATA_KEY)).toBe("{ esto no es JSON");
    expect(console.error).toHaveBeenCalledWith("[storageService] load failed", expect.any(SyntaxError));
  });
});

describe("saveAppDataLocal", () => {
  it("writes two-space JSON", async () => {
    const snapshot = snapshotWith({ leads: [lead("c")] });
    await saveAppDataLocal(snapshot);
    expect(area.getItem(DATA_STORAGE_KEY)).toBe(JSON.stringify(snapshot, null, 2));
  });

  it("only logs when storage refuses the write", async () => {
    setStorageArea({
      ...area,
      setItem: () => {
        throw new DOMException("lleno", "QuotaExceededError");
      },
    });
    await expect(saveAppDataLocal(snapshotWith({}))).resolves.toBeUndefined();
    expect(console.error).toHaveBeenCalledWith("[storageService] localStorage save failed", expect.any(DOMException));
  });
});

describe("memory storage", () => {
  it("keeps strings by key", () => {
    area.setItem("k", 5 as unknown as string);
    expect(area.getItem("k")).toBe("5");
    expect(area.getItem("otra")).toBeNull();
    area.removeItem("k");
    expect(area.getItem("k")).toBeNull();
  });
});

describe("account list", () => {
  it("sets an unreadable list aside instead of losing it", async () => {
    const { readAccounts, UNREADABLE_USERS_KEY } = await import("./keys");
    area.setItem("valdoranta-users", "[{ roto");
    expect(readAccounts()).toEqual([]);
    expect(area.getItem(UNREADABLE_USERS_KEY)).toBe("[{ roto");
    area.setItem("valdoranta-users", JSON.stringify([{ id: "u1", username: "admin", name: "Gerencia" }, { nada: 1 }]));
    expect(readAccounts().map((a) => a.id)).toEqual(["u1"]);
  });

  it("reads a damaged account's name, password and role as text", async () => {
    const { readAccounts } = await import("./keys");
    area.setItem(
      "valdoranta-users",
      JSON.stringify([null, 7, { id: "u1", username: "admin", name: { x: 1 }, password: 12, role: ["admin"], active: true }, { id: "u2", username: "ana", name: 42, role: "ventas" }]),
    );
    expect(readAccounts()).toEqual([
      { id: "u1", username: "admin", name: "admin", password: "", role: "", active: true },
      { id: "u2", username: "ana", name: "42", password: "", role: "ventas" },
    ]);
  });
});
