// Browser tests in a second engine: the built files in dist/, opened from disk in Firefox.
import { defineConfig } from "vitest/config";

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
