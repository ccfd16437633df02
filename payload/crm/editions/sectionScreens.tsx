// The screen of each navigation section. A section without an entry shows its title only.
import type { ComponentType } from "react";
import { SettingsDataScreen, type SectionKey } from "../core/app";
import { ClientsScreen } from "../sales/ClientsScreen";
import { SalesScreen } from "../sales/SalesScreen";
import { TripFilesSection } from "../quotes/TripFileScreen";

export type SectionScreens = Partial<Record<SectionKey, ComponentType>>;

export const sectionScreens: SectionScreens = {
  ventas: SalesScreen,
  contactos: ClientsScreen,
  expedientes: TripFilesSection,
  ajustes: SettingsDataScreen,
};
