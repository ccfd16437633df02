// Unit tests: pure rules and components, next to the code they test.
import { defineConfig } from "vitest/config";

// The tests run in the zone of the agency's computers, whatever the zone of this machine: a
// rule that reads the device's own clock (a plain follow-up date falls due at local noon) gives
// the same answer on every machine. Set before the test workers start, which inherit it.
process.env.TZ = "America/Lima";

export default defineConfig({
  test: {
    include: ["payload/**/*.test.ts", "payload/**/*.test.tsx"],
    environment: "node",
    globals: true,
    pool: "threads",
  },
});
