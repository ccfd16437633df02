// The screen of each navigation section, and the overlays of the areas that the shell mounts
// above every screen. A section without an entry shows its title only. The screens are late
// code (lateScreens.tsx): the first frame needs none of them.
import type { ComponentType } from "react";
import type { SectionKey } from "../core/app/accounts/roles";
import { lateCode } from "./lateCodeRuntime";
import { lateOverlay, lateScreen } from "./lateScreens";
import { HomeScreen } from "../core/homeScreen";
import type { DepartureFormProps } from "../operations/DepartureForm";

export type SectionScreens = Partial<Record<SectionKey, ComponentType>>;

// "Mi día" is the first view after signing in: drawn with the page, its metrics block late.
const HomeActivity = lateScreen(lateCode, "screens", "HomeActivity");
const NewDeparture = lateScreen<DepartureFormProps>(lateCode, "screens", "DepartureForm");
function Dashboard() {
  return <HomeScreen activity={HomeActivity} departureForm={NewDeparture} />;
}

export const sectionScreens: SectionScreens = {
  dashboard: Dashboard,
  ventas: lateScreen(lateCode, "screens", "SalesScreen"),
  contactos: lateScreen(lateCode, "screens", "ClientsScreen"),
  bandeja: lateScreen(lateCode, "screens", "InboxScreen"),
  expedientes: lateScreen(lateCode, "screens", "TripFilesSection"),
  servicios: lateScreen(lateCode, "screens", "ServicesScreen"),
  operaciones: lateScreen(lateCode, "screens", "DeparturesWithPassengers"),
  catalogo: lateScreen(lateCode, "screens", "CatalogSection"),
  pasajeros: lateScreen(lateCode, "screens", "PassengersScreen"),
  ajustes: lateScreen(lateCode, "screens", "SettingsDataScreen"),
  finanzas: lateScreen(lateCode, "screens", "FinanceScreen"),
  reportes: lateScreen(lateCode, "screens", "ReportsSection"),
  gerencia: lateScreen(lateCode, "screens", "ManagementSection"),
};

/** Drawn by the shell above the current section: the contact form and the contact profile. */
export const areaOverlays: ComponentType[] = [lateOverlay(lateCode, "screens", "LeadDialogs")];
