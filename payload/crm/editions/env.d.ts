/** Set at build time: which edition this bundle is. */
declare const __VALDORANTA_EDITION__: "demo" | "local";

/** Written by the build (lateCodeBuild.mjs): the embedded late code and the modules it takes from the page. */
declare module "virtual:late-code" {
  export const pieces: Record<string, { kind: "module" | "app"; data: () => string }>;
  export const pageModules: Record<string, object>;
}
