// Unit tests: pure rules and components, next to the code they test.
import { defineConfig } from "vitest/config";

export default defineConfig({
  test: {
    include: ["payload/**/*.test.ts", "payload/**/*.test.tsx"],
    environment: "node",
    globals: true,
    pool: "threads",
  },
});
