// One icon per navigation section.
import {
  Briefcase,
  Bus,
  ChartColumn,
  ContactRound,
  FolderOpen,
  Inbox,
  LayoutDashboard,
  Map,
  Settings,
  SquareKanban,
  UsersRound,
  Wallet,
  FileChartColumn,
  type LucideIcon,
} from "lucide-react";
import type { SectionKey } from "../accounts/roles";

export const SECTION_ICONS: Record<SectionKey, LucideIcon> = {
  dashboard: LayoutDashboard,
  bandeja: Inbox,
  expedientes: FolderOpen,
  contactos: ContactRound,
  ventas: SquareKanban,
  servicios: Briefcase,
  operaciones: Bus,
  pasajeros: UsersRound,
  catalogo: Map,
  gerencia: ChartColumn,
  finanzas: Wallet,
  reportes: FileChartColumn,
  ajustes: Settings,
};
