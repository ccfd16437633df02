// Builds one CRM edition into a single self-contained HTML file.
// The edition is chosen by VALDORANTA_EDITION ("demo" or "local"); see editions.ts.
import { defineConfig } from "vite";
import react from "@vitejs/plugin-react";
import tailwindcss from "@tailwindcss/vite";
import { viteSingleFile } from "vite-plugin-singlefile";
import { fileURLToPath } from "node:url";
import { resolve } from "node:path";
import { readFileSync } from "node:fs";

const here = fileURLToPath(new URL(".", import.meta.url));
const editions: Record<string, { title: string }> = JSON.parse(readFileSync(resolve(here, "editions.json"), "utf8"));
const edition = process.env.VALDORANTA_EDITION ?? "demo";
const settings = editions[edition];
if (!settings) throw new Error(`Edición desconocida: "${edition}" (use "demo" o "local")`);

export default defineConfig({
  root: here,
  base: "./",
  logLevel: "warn",
  plugins: [
    react(),
    tailwindcss(),
    viteSingleFile({ removeViteModuleLoader: true }),
    {
      name: "valdoranta-edition-title",
      transformIndexHtml: (html) => html.replace("%EDITION_TITLE%", settings.title),
    },
  ],
  define: {
    __VALDORANTA_EDITION__: JSON.stringify(edition),
  },
  build: {
    outDir: resolve(here, "../../../build/crm", edition),
    emptyOutDir: true,
    target: "es2022",
    modulePreload: false,
    cssCodeSplit: false,
    assetsInlineLimit: 100_000_000,
    chunkSizeWarningLimit: 100_000_000,
    reportCompressedSize: false,
  },
});
