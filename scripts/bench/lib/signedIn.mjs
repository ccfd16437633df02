// What the screen benchmarks share: an administrator of the local edition signed in over a
// planted snapshot, and the press-to-painted-frame timer.
import { pbkdf2Sync, randomUUID } from "node:crypto";

const password = "clave-de-banco-1";
const salt = randomUUID();
const users = JSON.stringify([
  { id: "u1", name: "Gerencia", username: "admin", role: "admin", active: true, password: `pbkdf2:${salt}:${pbkdf2Sync(password, salt, 600_000, 32, "sha256").toString("hex")}` },
]);

export const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

/** A new context whose local edition holds `snapshot`, with the administrator signed in. */
export async function signedInPage(browser, url, snapshot) {
  const context = await browser.newContext({ viewport: { width: 1440, height: 900 } });
  await context.addInitScript(([u, d]) => {
    if (localStorage.getItem("bench-seeded")) return;
    localStorage.setItem("bench-seeded", "1");
    localStorage.setItem("valdoranta-users", u);
    localStorage.setItem("valdoranta-crm-data.json", d);
  }, [users, JSON.stringify(snapshot)]);
  const page = await context.newPage();
  await page.goto(url);
  await page.getByPlaceholder("Tu usuario").fill("admin");
  await page.getByPlaceholder("Tu contraseña").fill(password);
  await page.getByRole("button", { name: "Entrar al CRM" }).click();
  const nav = (label) => page.locator("nav").getByRole("button", { name: label, exact: true });
  await nav("Mi día").waitFor();
  return { context, page, nav };
}

/** Milliseconds from the press until `ready(arg)` holds in the page and the next frame is painted. */
export async function timedUntil(page, press, ready, arg) {
  const t0 = performance.now();
  await press();
  await page.waitForFunction(ready, arg, { polling: "raf", timeout: 120_000 });
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  return performance.now() - t0;
}
