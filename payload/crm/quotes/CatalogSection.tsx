// The catalog section as the application hands it its data and update paths: the editor's
// saves go through the full save path, the older form and deletions through the form path.
import { useCallback, useMemo } from "react";
import type { TourRecord } from "../core";
import { useCrm } from "../core/app";
import type { ProgramDraft } from "./catalog";
import { canEditPrograms } from "./catalogViews";
import { campaignMetrics } from "./campaign";
import { deleteProgram, saveAdvancedProgram, saveProgram } from "./programSave";
import { simulateWebEnquiry } from "./webEnquiry";
import { AdvancedProgramForm, type AdvancedFilters } from "./AdvancedProgramForm";
import { CatalogScreen } from "./CatalogScreen";
import type { ProgramStateFilter } from "./catalogViews";

/** Both editions know no office web origin: publication only records the flag. */
const OFFICE_WEB_ORIGIN = "";

const FILTER_KEYS = { query: "catalogo.buscar", type: "catalogo.tipo", state: "catalogo.estado" } as const;
const DRAFT_KEY = "catalogo.programa";

export function CatalogSection() {
  const crm = useCrm();
  const { snapshot, isDemo, team, screenFilters, setScreenFilter, markDraftEditing, saveSnapshot, applyUpdate, goToSection } = crm;
  const isAdmin = canEditPrograms(crm.role);
  const sellers = useMemo(() => team.filter((m) => m.sales && m.active).map((m) => ({ id: m.id, name: m.name })), [team]);
  const metrics = useMemo(() => (isAdmin ? campaignMetrics(snapshot.leads) : []), [isAdmin, snapshot.leads]);

  const onSave = useCallback(
    async (program: ProgramDraft) => {
      const result = saveProgram(snapshot, program);
      if ("error" in result) return result.error;
      await saveSnapshot(result.snapshot);
      return null;
    },
    [snapshot, saveSnapshot],
  );

  const onSimulate = useCallback(
    async (program: TourRecord, channelKey: string, slug: string) => {
      const result = simulateWebEnquiry(snapshot, program, channelKey, slug);
      if ("error" in result) return result.error;
      await saveSnapshot(result.snapshot);
      goToSection("bandeja");
      return null;
    },
    [snapshot, saveSnapshot, goToSection],
  );

  /** The older form's rules run on the latest snapshot; a refusal is reported by the form. */
  const throughForm = useCallback(
    (rule: (s: typeof snapshot) => { snapshot: typeof snapshot } | { error: string }) => {
      const checked = rule(snapshot);
      if ("error" in checked) return checked.error;
      applyUpdate((latest) => {
        const result = rule(latest);
        return "error" in result ? latest : result.snapshot;
      });
      return null;
    },
    [snapshot, applyUpdate],
  );

  const filters: AdvancedFilters = {
    type: screenFilters[FILTER_KEYS.type] ?? "",
    state: (screenFilters[FILTER_KEYS.state] as ProgramStateFilter) || "todos",
  };
  const setFilters = (next: Partial<AdvancedFilters>) => {
    if (next.type !== undefined) setScreenFilter(FILTER_KEYS.type, next.type);
    if (next.state !== undefined) setScreenFilter(FILTER_KEYS.state, next.state === "todos" ? "" : next.state);
  };
  const markEditing = useCallback((editing: boolean) => markDraftEditing(DRAFT_KEY, editing), [markDraftEditing]);

  return (
    <CatalogScreen
      programs={snapshot.tours}
      isAdmin={isAdmin}
      webOrigin={OFFICE_WEB_ORIGIN}
      sellers={sellers}
      isDemo={isDemo}
      onSave={onSave}
      metrics={metrics}
      onSimulate={isDemo ? onSimulate : undefined}
      markEditing={markEditing}
      query={screenFilters[FILTER_KEYS.query] ?? ""}
      setQuery={(text) => setScreenFilter(FILTER_KEYS.query, text)}
      advanced={
        isAdmin && (
          <AdvancedProgramForm
            snapshot={snapshot}
            search={crm.search}
            filters={filters}
            setFilters={setFilters}
            onSave={(program) => throughForm((s) => saveAdvancedProgram(s, program))}
            onDelete={(id) => throughForm((s) => deleteProgram(s, id))}
          />
        )
      }
    />
  );
}
