// Where the signed-in person is: the section, the open trip file, the search text, the lead
// filters and the other screens' filters, the shell's dialog and the drafts being edited.
import { useCallback, useMemo, useRef, useState } from "react";
import { sectionsFor, visibleSection, type SectionKey } from "../accounts/roles";
import type { UserRecord } from "../accounts/types";
import type { CrmApi, GoToSectionOptions, ShellDialog, TripFileSelection } from "./CrmContext";
import { EMPTY_LEAD_FILTERS, LEAD_LIST_SECTIONS, type LeadFilters } from "./filters";
import { clearAllFilters as clearedFilters } from "../../filterReset";

export const LEAVE_DRAFT_QUESTION = "¿Salir sin guardar la propuesta?";

/** The navigation part of what the screens receive, and the switch used by sign-in and imports. */
export type Navigation = Pick<
  CrmApi,
  | "section"
  | "goToSection"
  | "openTripFile"
  | "closeTripFile"
  | "tripFile"
  | "contentTopRequest"
  | "servicesScope"
  | "setServicesScope"
  | "search"
  | "setSearch"
  | "leadFilters"
  | "setLeadFilters"
  | "boardView"
  | "setBoardView"
  | "screenFilters"
  | "setScreenFilter"
  | "dialog"
  | "openDialog"
  | "closeDialog"
  | "markDraftEditing"
  | "clearAllFilters"
> & {
  /** Switches without the navigation's steps; the search is cleared when the section changes. */
  showSection: (key: SectionKey) => void;
};

export function useNavigation(account: UserRecord | null): Navigation {
  const [sectionWanted, setSection] = useState<SectionKey>("dashboard");
  const [search, setSearch] = useState("");
  const [tripFile, setTripFile] = useState<TripFileSelection | null>(null);
  const [contentTopRequest, setContentTopRequest] = useState(0);
  const [servicesScope, setServicesScope] = useState("");
  const [leadFilters, setLeadFiltersState] = useState<LeadFilters>(EMPTY_LEAD_FILTERS);
  const [boardView, setBoardView] = useState(true);
  const [screenFilters, setScreenFilters] = useState<Record<string, string>>({});
  const [dialog, setDialog] = useState<ShellDialog | null>(null);
  const drafts = useRef(new Set<string>());

  const section = visibleSection(account?.role ?? "ventas", sectionWanted);
  const accountRef = useRef(account);
  accountRef.current = account;
  const sectionRef = useRef(section);
  sectionRef.current = section;

  const leadFiltersRef = useRef(leadFilters);
  leadFiltersRef.current = leadFilters;
  const screenFiltersRef = useRef(screenFilters);
  screenFiltersRef.current = screenFilters;

  const backToTop = useCallback(() => setContentTopRequest((n) => n + 1), []);

  const showSection = useCallback((key: SectionKey) => {
    if (key !== sectionRef.current) setSearch("");
    setSection(key);
  }, []);

  const openTripFile = useCallback(
    (leadId: string, tab?: string) => {
      setTripFile(tab ? { leadId, tab } : { leadId });
      setSearch("");
      setSection("expedientes");
      backToTop();
    },
    [backToTop],
  );

  const goToSection = useCallback(
    (key: SectionKey, options: GoToSectionOptions = {}) => {
      if (drafts.current.size > 0) {
        if (!window.confirm(LEAVE_DRAFT_QUESTION)) return;
        drafts.current.clear();
      }
      setTripFile(null);
      const signedIn = accountRef.current;
      if (!signedIn || !sectionsFor(signedIn.role).includes(key)) return;
      setSearch("");
      setSection(key);
      if (!options.keepFilters && LEAD_LIST_SECTIONS.includes(key)) setLeadFiltersState(EMPTY_LEAD_FILTERS);
      backToTop();
    },
    [backToTop],
  );

  const clearAllFilters = useCallback(() => {
    const next = clearedFilters({ search: "", leadFilters: leadFiltersRef.current, screenFilters: screenFiltersRef.current });
    setSearch(next.search);
    setLeadFiltersState(next.leadFilters);
    setScreenFilters(next.screenFilters);
  }, []);

  const others = useMemo(
    () => ({
      clearAllFilters,
      closeTripFile: () => setTripFile(null),
      setLeadFilters: (filters: Partial<LeadFilters>) => setLeadFiltersState((all) => ({ ...all, ...filters })),
      setScreenFilter: (name: string, value: string) => setScreenFilters((all) => ({ ...all, [name]: value })),
      openDialog: (next: ShellDialog) => setDialog(next),
      closeDialog: () => setDialog(null),
      markDraftEditing: (key: string, editing: boolean) => {
        if (editing) drafts.current.add(key);
        else drafts.current.delete(key);
      },
    }),
    [clearAllFilters],
  );

  return useMemo(
    () => ({
      section,
      goToSection,
      showSection,
      openTripFile,
      tripFile,
      contentTopRequest,
      servicesScope,
      setServicesScope,
      search,
      setSearch,
      leadFilters,
      boardView,
      setBoardView,
      screenFilters,
      dialog,
      ...others,
    }),
    [section, goToSection, showSection, openTripFile, tripFile, contentTopRequest, servicesScope, search, leadFilters, boardView, screenFilters, dialog, others],
  );
}
