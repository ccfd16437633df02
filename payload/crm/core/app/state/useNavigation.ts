// Where the signed-in person is: the section, the open trip file, the search text, the lead
// filters and the other screens' filters, the shell's dialog and the drafts being edited.
import { useCallback, useMemo, useRef, useState } from "react";
import { sectionsFor, visibleSection, type SectionKey } from "../accounts/roles";
import type { UserRecord } from "../accounts/types";
import { EMPTY_LEAD_FILTERS, LEAD_LIST_SECTIONS, type LeadFilters } from "./filters";

export const LEAVE_DRAFT_QUESTION = "¿Salir sin guardar la propuesta?";

/** Modal dialogs owned by the shell. */
export type ShellDialog = "team" | "workbookImport" | "reset";

/** Which trip file is open: a lead id, or "new" for the office enquiry form. */
export interface TripFileSelection {
  leadId: string;
  /** Name of the tab to show, when one was asked for. */
  tab?: string;
}

export interface GoToSectionOptions {
  /** Keep the lead filters (the contact form shows a new lead with the filters that were set). */
  keepFilters?: boolean;
}

export interface Navigation {
  section: SectionKey;
  /** Asks first while a draft is being edited and stays on "no"; otherwise closes the trip file
   * and, when the role has the section, clears the search (and the lead filters when entering
   * "ventas" or "contactos"), switches and brings the content back to the top. */
  goToSection: (key: SectionKey, options?: GoToSectionOptions) => void;
  /** Switches without the navigation's steps (sign-in, imports); the search is cleared when the
   * section changes. */
  showSection: (key: SectionKey) => void;
  /** Shows "expedientes" with this lead's trip file, optionally on the named tab; clears the
   * search and brings the content back to the top. */
  openTripFile: (leadId: string, tab?: string) => void;
  closeTripFile: () => void;
  tripFile: TripFileSelection | null;
  /** Changes whenever the section content is to go back to the top. */
  contentTopRequest: number;
  servicesScope: string;
  setServicesScope: (leadId: string) => void;
  search: string;
  setSearch: (text: string) => void;
  leadFilters: LeadFilters;
  setLeadFilters: (filters: Partial<LeadFilters>) => void;
  boardView: boolean;
  setBoardView: (board: boolean) => void;
  screenFilters: Record<string, string>;
  setScreenFilter: (name: string, value: string) => void;
  dialog: ShellDialog | null;
  openDialog: (dialog: ShellDialog) => void;
  closeDialog: () => void;
  markDraftEditing: (key: string, editing: boolean) => void;
}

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

  const others = useMemo(
    () => ({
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
    [],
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
