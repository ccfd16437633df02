// The screen of each navigation section. A section without an entry shows its title only.
import type { ComponentType } from "react";
import type { SectionKey } from "../core/app";

export type SectionScreens = Partial<Record<SectionKey, ComponentType>>;

export const sectionScreens: SectionScreens = {};
