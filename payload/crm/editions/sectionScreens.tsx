// The screen of each navigation section. A section without an entry shows its title only.
import type { ComponentType } from "react";
import { SettingsDataScreen, type SectionKey } from "../core/app";
import { CatalogSection } from "../quotes/CatalogSection";
import { TripFilesSection } from "../quotes/TripFileScreen";
import { ClientsScreen } from "../sales/ClientsScreen";
import { SalesScreen } from "../sales/SalesScreen";

export type SectionScreens = Partial<Record<SectionKey, ComponentType>>;

export const sectionScreens: SectionScreens = {
  ventas: SalesScreen,
  contactos: ClientsScreen,
  expedientes: TripFilesSection,
  catalogo: CatalogSection,
  ajustes: SettingsDataScreen,
};
