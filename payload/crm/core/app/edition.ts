// Which edition this bundle is, and the few things that differ between the two.

export type Edition = "demo" | "local";

/** Fixed at build time; code that runs outside a build (unit tests) is the local edition. */
export const EDITION: Edition = typeof __VALDORANTA_EDITION__ === "undefined" ? "local" : __VALDORANTA_EDITION__;

export const IS_DEMO = EDITION === "demo";

export const EDITION_TEXT = {
  demo: { exit: "Reiniciar demo", modeNote: "Demo · Datos ficticios", shortModeNote: "Demo" },
  local: { exit: "Cerrar sesión", modeNote: "Piloto local", shortModeNote: "Local" },
} as const;
