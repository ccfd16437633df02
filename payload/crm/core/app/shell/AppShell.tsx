// The signed-in application: navigation rail, top bar and the current section's screen.
import { useEffect, useRef, useState, type ComponentType, type ReactNode } from "react";
import {
  ChevronDown,
  Download,
  FileSpreadsheet,
  LogOut,
  Menu,
  Moon,
  RotateCcw,
  Search,
  Sparkles,
  Sun,
  Upload,
  Users,
  X,
} from "lucide-react";
import { todayLima } from "../../index";
import { initials, navigationGroups, roleLabel, sectionInfo, type SectionKey } from "../accounts/roles";
import { EDITION_TEXT, IS_DEMO } from "../edition";
import { useCrm } from "../state/CrmContext";
import { areaOverlays } from "./areaOverlays";
import { SECTION_ICONS } from "./sectionIcons";
import { useMenu, Wordmark } from "./ui";

const IS_APPLE = typeof navigator !== "undefined" && /Mac|iPhone|iPad|iPod/i.test(navigator.platform || navigator.userAgent);

const WEEKDAYS = ["domingo", "lunes", "martes", "miércoles", "jueves", "viernes", "sábado"];
const MONTHS = ["enero", "febrero", "marzo", "abril", "mayo", "junio", "julio", "agosto", "septiembre", "octubre", "noviembre", "diciembre"];

/** Today's Lima date written out: weekday, day, "de" and month ("sábado, 19 de diciembre"). */
export function longToday(today: string = todayLima()): string {
  const [y, m, d] = today.split("-").map(Number);
  return `${WEEKDAYS[new Date(Date.UTC(y, m - 1, d)).getUTCDay()]}, ${d} de ${MONTHS[m - 1]}`;
}

export interface AppShellProps {
  screens: Partial<Record<SectionKey, ComponentType>>;
  onSignOut: () => void;
  onExportWorkbook: () => void;
  /** The shell's dialogs (team, imports, reset), drawn above everything. */
  dialogs?: ReactNode;
}

function NavItem({ active, label, icon: Icon, onClick }: { active: boolean; label: string; icon: ComponentType<{ className?: string }>; onClick: () => void }) {
  return (
    <button
      type="button"
      onClick={onClick}
      aria-current={active ? "page" : undefined}
      className={`group flex w-full items-center gap-3 rounded-lg px-3 py-2 text-left text-sm font-normal transition ${
        active
          ? "bg-blue-50 text-blue-700 shadow-[inset_3px_0_0_0] shadow-blue-600 dark:bg-blue-500/10 dark:text-blue-300 dark:shadow-blue-400"
          : "text-slate-600 hover:bg-slate-100 hover:text-slate-900 dark:text-slate-400 dark:hover:bg-slate-800/70 dark:hover:text-slate-100"
      }`}
    >
      <Icon className={`h-[18px] w-[18px] shrink-0 ${active ? "text-blue-600 dark:text-blue-400" : "text-slate-400 group-hover:text-slate-600 dark:text-slate-500 dark:group-hover:text-slate-300"}`} />
      <span className="truncate">{label}</span>
    </button>
  );
}

function MenuItem({ icon: Icon, children, onClick, disabled, warm }: { icon: ComponentType<{ className?: string }>; children: ReactNode; onClick: () => void; disabled?: boolean; warm?: string }) {
  return (
    <button
      type="button"
      role="menuitem"
      tabIndex={-1}
      disabled={disabled}
      data-warm={warm}
      onClick={onClick}
      className="flex w-full items-center gap-3 rounded-md px-3 py-2 text-left text-sm text-slate-700 hover:bg-slate-100 disabled:opacity-60 dark:text-slate-200 dark:hover:bg-slate-800"
    >
      <Icon className="h-4 w-4 text-slate-400" />
      {children}
    </button>
  );
}

export function AppShell({ screens, onSignOut, onExportWorkbook, dialogs }: AppShellProps) {
  const crm = useCrm();
  const [railOpen, setRailOpen] = useState(false);
  const [menuOpen, setMenuOpen] = useState(false);
  const searchRef = useRef<HTMLInputElement>(null);
  const accountMenu = useMenu(menuOpen, setMenuOpen);
  const mainRef = useRef<HTMLElement>(null);
  const info = sectionInfo(crm.section);

  useEffect(() => {
    function onKey(e: KeyboardEvent) {
      if (e.key === "Escape") {
        setRailOpen(false);
        setMenuOpen(false);
        return;
      }
      if ((e.ctrlKey || e.metaKey) && e.key.toLowerCase() === "k") {
        if (!searchRef.current || document.querySelector("[data-fullscreen-dialog]")) return;
        e.preventDefault();
        searchRef.current.focus();
        searchRef.current.select();
      }
    }
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, []);

  // A new section or trip file starts at the top, and so does a section chosen again. The
  // first view already does, and scrolling then would force a layout before the first frame.
  const scrolledOnce = useRef(false);
  useEffect(() => {
    if (!scrolledOnce.current) {
      scrolledOnce.current = true;
      return;
    }
    mainRef.current?.scrollTo?.(0, 0);
  }, [crm.section, crm.tripFile?.leadId, crm.contentTopRequest]);

  function go(key: SectionKey) {
    setRailOpen(false);
    crm.goToSection(key);
  }

  function menuAction(action: () => void) {
    // The identity button takes the focus back first, so a dialog opened by the action returns it there.
    accountMenu.close();
    action();
  }

  const Screen = screens[crm.section];
  const tripLeadName = crm.section === "expedientes" && crm.tripFile ? crm.leadName(crm.tripFile.leadId) : "";
  const themeLabel = crm.theme === "dark" ? "Modo claro" : "Modo oscuro";

  const rail = (
    <nav aria-label="Navegación principal" className="flex h-full flex-col">
      <div className="flex h-16 shrink-0 items-center justify-between px-5">
        <Wordmark />
        <button
          type="button"
          className="rounded-lg p-1.5 text-slate-500 hover:bg-slate-100 lg:hidden dark:hover:bg-slate-800"
          aria-label="Cerrar menú"
          onClick={() => setRailOpen(false)}
        >
          <X className="h-5 w-5" />
        </button>
      </div>
      <div className="flex-1 space-y-6 overflow-y-auto px-3 py-3">
        {navigationGroups(crm.role).map(({ group, sections }) => (
          <div key={group} role="group" aria-label={group}>
            <p className="px-3 pb-1.5 text-xs font-normal uppercase tracking-[0.08em] text-slate-500 dark:text-slate-400">{group}</p>
            <div className="space-y-0.5">
              {sections.map((s) => (
                <NavItem key={s.key} active={crm.section === s.key} label={s.label} icon={SECTION_ICONS[s.key]} onClick={() => go(s.key)} />
              ))}
              {group === "Gestión" && crm.isAdmin && (
                <NavItem
                  active={crm.dialog === "team"}
                  label="Equipo"
                  icon={Users}
                  onClick={() => {
                    setRailOpen(false);
                    crm.openDialog("team");
                  }}
                />
              )}
            </div>
          </div>
        ))}
      </div>
      <div ref={accountMenu.areaRef} className="relative border-t border-slate-200 p-3 dark:border-slate-800">
        {menuOpen && (
          <div ref={accountMenu.menuRef} role="menu" aria-label="Menú de la cuenta" onKeyDown={accountMenu.onMenuKeyDown} className="absolute bottom-full left-3 right-3 mb-2 rounded-xl border border-slate-200 bg-white p-1.5 shadow-xl dark:border-slate-700 dark:bg-slate-900">
            <MenuItem icon={crm.theme === "dark" ? Sun : Moon} onClick={() => menuAction(crm.toggleTheme)}>
              {themeLabel}
            </MenuItem>
            {crm.isAdmin && (
              <>
                {!IS_DEMO && (
                  <MenuItem icon={Upload} disabled={crm.importing} onClick={() => menuAction(crm.importDataFile)}>
                    {crm.importing ? "Importando…" : "Importar datos"}
                  </MenuItem>
                )}
                <MenuItem icon={Download} onClick={() => menuAction(crm.exportBackup)}>
                  Respaldo JSON
                </MenuItem>
                <MenuItem icon={FileSpreadsheet} warm="xlsx" onClick={() => menuAction(onExportWorkbook)}>
                  Exportar Excel
                </MenuItem>
                {crm.canLoadSampleData && (
                  <MenuItem icon={Sparkles} onClick={() => menuAction(crm.loadSampleData)}>
                    Cargar ejemplos
                  </MenuItem>
                )}
              </>
            )}
            <div className="my-1 border-t border-slate-100 dark:border-slate-800" />
            <MenuItem icon={IS_DEMO ? RotateCcw : LogOut} onClick={() => menuAction(onSignOut)}>
              {IS_DEMO ? EDITION_TEXT.demo.exit : EDITION_TEXT.local.exit}
            </MenuItem>
          </div>
        )}
        <button
          ref={accountMenu.buttonRef}
          type="button"
          aria-haspopup="menu"
          aria-expanded={menuOpen}
          onClick={() => setMenuOpen(!menuOpen)}
          onKeyDown={accountMenu.onButtonKeyDown}
          className="flex w-full items-center gap-3 rounded-lg px-2 py-2 text-left hover:bg-slate-100 dark:hover:bg-slate-800/70"
          data-testid="identity-button"
        >
          <span className="flex h-9 w-9 shrink-0 items-center justify-center rounded-full bg-blue-600 text-sm font-semibold text-white">
            {initials(crm.userName)}
          </span>
          <span className="min-w-0 flex-1">
            <span className="block truncate text-sm font-semibold text-slate-900 dark:text-slate-100">{crm.userName}</span>
            <span className="block truncate text-xs text-slate-600 dark:text-slate-400">{roleLabel(crm.role)}</span>
          </span>
          <ChevronDown className={`h-4 w-4 text-slate-400 transition ${menuOpen ? "rotate-180" : ""}`} />
        </button>
      </div>
    </nav>
  );

  return (
    <div className="flex h-screen overflow-hidden bg-slate-50 text-slate-900 dark:bg-slate-950 dark:text-slate-100">
      <aside className="hidden w-64 shrink-0 border-r border-slate-200 bg-white lg:block dark:border-slate-800 dark:bg-slate-900">{rail}</aside>
      {railOpen && (
        <div className="fixed inset-0 z-40 lg:hidden">
          <button type="button" aria-label="Cerrar menú" className="absolute inset-0 h-full w-full bg-slate-950/50 backdrop-blur-[2px]" onClick={() => setRailOpen(false)} />
          <aside className="absolute inset-y-0 left-0 w-72 max-w-[85vw] border-r border-slate-200 bg-white shadow-2xl dark:border-slate-800 dark:bg-slate-900">{rail}</aside>
        </div>
      )}
      <div className="flex min-w-0 flex-1 flex-col">
        <header className="flex h-16 shrink-0 items-center gap-2 border-b border-slate-200 bg-white/80 px-3 backdrop-blur sm:gap-3 sm:px-6 dark:border-slate-800 dark:bg-slate-900/80">
          <button
            type="button"
            aria-label="Abrir menú"
            onClick={() => setRailOpen(true)}
            className="-ml-1 rounded-lg p-2 text-slate-600 hover:bg-slate-100 lg:hidden dark:text-slate-300 dark:hover:bg-slate-800"
          >
            <Menu className="h-5 w-5" />
          </button>
          <div className="min-w-0 flex-1">
            {info.searchPlaceholder ? (
              <div className="relative max-w-md">
                <Search className="pointer-events-none absolute left-3 top-1/2 h-4 w-4 -translate-y-1/2 text-slate-400" />
                <input
                  ref={searchRef}
                  type="search"
                  value={crm.search}
                  onChange={(e) => crm.setSearch(e.target.value)}
                  placeholder={info.searchPlaceholder}
                  aria-label={info.searchPlaceholder}
                  className="w-full rounded-lg border border-slate-200 bg-slate-50 py-2 pl-9 pr-9 text-sm sm:pr-16 outline-none transition placeholder:text-slate-400 focus:border-blue-500 focus:bg-white focus:ring-4 focus:ring-blue-500/15 dark:border-slate-700 dark:bg-slate-800/60 dark:placeholder:text-slate-500 dark:focus:bg-slate-900 [&::-webkit-search-cancel-button]:hidden"
                />
                {crm.search ? (
                  <button
                    type="button"
                    aria-label="Limpiar búsqueda"
                    onClick={() => {
                      crm.setSearch("");
                      searchRef.current?.focus();
                    }}
                    className="absolute right-2 top-1/2 -translate-y-1/2 rounded-md p-1 text-slate-400 hover:bg-slate-200 hover:text-slate-700 dark:hover:bg-slate-700 dark:hover:text-slate-200"
                  >
                    <X className="h-4 w-4" />
                  </button>
                ) : (
                  <kbd className="pointer-events-none absolute right-2 top-1/2 hidden -translate-y-1/2 rounded border border-slate-200 bg-white px-1.5 py-0.5 font-sans text-[11px] font-medium text-slate-500 sm:block dark:border-slate-700 dark:bg-slate-900 dark:text-slate-400">
                    {IS_APPLE ? "⌘ K" : "Ctrl K"}
                  </kbd>
                )}
              </div>
            ) : (
              // Wraps to a second line rather than being cut on the narrowest phones.
              <p className="text-sm font-normal leading-tight first-letter:uppercase text-slate-600 dark:text-slate-300" data-testid="today-long">
                {longToday()}
              </p>
            )}
          </div>
          <span
            className={`inline-flex shrink-0 whitespace-nowrap rounded-full px-2.5 py-1 text-xs font-normal ${
              IS_DEMO
                ? "bg-amber-100 text-amber-800 dark:bg-amber-500/15 dark:text-amber-300"
                : crm.saving
                  ? "bg-blue-100 text-blue-800 dark:bg-blue-500/15 dark:text-blue-300"
                  : "bg-emerald-100 text-emerald-800 dark:bg-emerald-500/15 dark:text-emerald-300"
            }`}
            data-testid="mode-note"
          >
            {crm.saving && !IS_DEMO ? (
              "Guardando…"
            ) : (
              // Phones get the short form, so that the search field keeps its room.
              <>
                <span className="sm:hidden">{IS_DEMO ? EDITION_TEXT.demo.shortModeNote : EDITION_TEXT.local.shortModeNote}</span>
                <span className="hidden sm:inline">{IS_DEMO ? EDITION_TEXT.demo.modeNote : EDITION_TEXT.local.modeNote}</span>
              </>
            )}
          </span>
          <button
            type="button"
            aria-label="Cambiar apariencia"
            title="Cambiar apariencia"
            onClick={crm.toggleTheme}
            className="shrink-0 rounded-lg p-2 text-slate-500 hover:bg-slate-100 hover:text-slate-800 dark:text-slate-400 dark:hover:bg-slate-800 dark:hover:text-slate-100"
          >
            {crm.theme === "dark" ? <Sun className="h-5 w-5" /> : <Moon className="h-5 w-5" />}
          </button>
        </header>
        <main ref={mainRef} className="min-h-0 flex-1 overflow-y-auto" data-testid="section-content" data-section={crm.section}>
          {Screen ? (
              <Screen />
            ) : (
              <div className="mx-auto max-w-7xl px-4 py-6 sm:px-8 sm:py-8">
                <h1 className="text-2xl font-semibold tracking-tight text-slate-900 dark:text-white">{tripLeadName || info.label}</h1>
              </div>
            )}
        </main>
      </div>
      {areaOverlays().map((Overlay, i) => (
        <Overlay key={i} />
      ))}
      {dialogs}
    </div>
  );
}
