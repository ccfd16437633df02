// First module of the bundle: in the demo edition `memoriaCRM` exists before any other code.
import { EDITION } from "../edition";
import { createMemoryStorage } from "../storage/storageArea";

if (EDITION === "demo" && !globalThis.memoriaCRM) {
  Object.defineProperty(globalThis, "memoriaCRM", { value: createMemoryStorage(), writable: false, configurable: false });
}
