import { readdirSync, statSync } from "node:fs";
import { resolve } from "node:path";

export default async function run() {
  const payload = resolve(import.meta.dirname, "../../dist/payload");
  console.log("Payload files (bytes)");
  for (const name of readdirSync(payload).sort()) {
    console.log(`  ${name.padEnd(18)} ${String(statSync(resolve(payload, name)).size).padStart(10)}`);
  }
}
