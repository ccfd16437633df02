/** Set at build time: which edition this bundle is. */
declare const __VALDORANTA_EDITION__: "demo" | "local";
