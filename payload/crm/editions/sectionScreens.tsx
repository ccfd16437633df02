// The screen of each navigation section, and the overlays of the areas that the shell mounts
// above every screen. A section without an entry shows its title only. The screens are late
// code (lateScreens.tsx): the first frame needs none of them.
import type { ComponentType } from "react";
import type { SectionKey } from "../core/app/accounts/roles";
import { lateCode, whenStartedAndIdle } from "./lateCodeRuntime";
import type { PublicPages } from "../core/app/startup/start";
import { lateOverlay, lateScreen as lateScreenOf } from "./lateScreens";

// The first view may itself be a late screen: at start-up its piece is asked for once the
// shell's first frame is on screen and the page is idle; a screen opened later asks at once.
const lateScreen: typeof lateScreenOf = (loader, piece, name) => lateScreenOf(loader, piece, name, whenStartedAndIdle);

export type SectionScreens = Partial<Record<SectionKey, ComponentType>>;

export const sectionScreens: SectionScreens = {
  dashboard: lateScreen(lateCode, "screens", "HomeSection"),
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

/** The pages a link opens instead of the CRM: asked for at once, there is no shell to draw first. */
export const publicPages: PublicPages = {
  QuoteRequestPage: lateScreenOf(lateCode, "screens", "QuoteRequestPage"),
  PassengerRegistrationPage: lateScreenOf<{ salidaId: string }>(lateCode, "screens", "PassengerRegistrationPage"),
};

/** Drawn by the shell above the current section: the contact form and the contact profile. */
export const areaOverlays: ComponentType[] = [lateOverlay(lateCode, "screens", "LeadDialogs")];
