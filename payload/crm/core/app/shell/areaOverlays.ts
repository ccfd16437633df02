// Overlays of the areas (the contact form, the contact profile, …) that the application shell
// mounts once above every section. The edition registers them at start, next to the screens.
import type { ComponentType } from "react";

let overlays: readonly ComponentType[] = [];

export function registerAreaOverlays(next: readonly ComponentType[]): void {
  overlays = [...next];
}

export function areaOverlays(): readonly ComponentType[] {
  return overlays;
}
