// End-to-end tests: the built files in dist/, opened from disk in Chromium.
import { defineConfig } from "vitest/config";

// Expectations computed here in Node never depend on this machine's zone (see vitest.config.ts).
process.env.TZ = "America/Lima";

export default defineConfig({
  test: {
    include: ["tests/e2e/**/*.test.ts"],
    environment: "node",
    globals: true,
    testTimeout: 60_000,
    hookTimeout: 60_000,
    fileParallelism: true,
    maxWorkers: 4,
  },
});
