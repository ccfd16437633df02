// The content of each trip-file tab other than "Plan" (which the screen draws itself, with the
// draft guard around it). A tab without an entry shows its title only.
import type { ComponentType } from "react";
import type { TripTab } from "./tripFileView";
import type { TripTabProps } from "./tripTabProps";
import { NoticesTab } from "./NoticesTab";
import { WhatsAppTab } from "./WhatsAppTab";
import { CollectionsTab } from "./CollectionsTab";
import { ProfitabilityTab } from "./ProfitabilityTab";
import { AllotmentsTab } from "./AllotmentsTab";
import { PortalTab } from "./PortalTab";

export const tripTabPanels: Partial<Record<TripTab, ComponentType<TripTabProps>>> = {
  Notificaciones: NoticesTab,
  WhatsApp: WhatsAppTab,
  "Cobros y facturas": CollectionsTab,
  Rentabilidad: ProfitabilityTab,
  Cupos: AllotmentsTab,
  Portal: PortalTab,
};

export type { TripTabProps };
