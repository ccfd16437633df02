// Browser tests in a second engine: the built files in dist/, opened from disk in Firefox.
import { defineConfig } from "vitest/config";

// Expectations computed here in Node never depend on this machine's zone (see vitest.config.ts).
process.env.TZ = "America/Lima";

export default defineConfig({
  test: {
    include: ["tests/firefox/**/*.test.ts"],
    environment: "node",
    globals: true,
    testTimeout: 60_000,
    hookTimeout: 60_000,
    fileParallelism: true,
    maxWorkers: 2,
  },
});
