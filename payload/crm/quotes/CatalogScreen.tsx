// Section "Catálogo": the list of programs, the campaign view of one and the program editor,
// with the administrators' older form below the list.
import { useCallback, useMemo, useRef, useState, type ReactNode } from "react";
import { Plus, Search } from "lucide-react";
import type { TourRecord } from "../core";
import { leadPage } from "../sales";
import type { ProgramDraft } from "./catalog";
import { duplicateProgram, emptyProgram } from "./catalog";
import { activePrograms, searchPrograms } from "./catalogViews";
import { catalogCountLine, COPY_DONE, COPY_REFUSED, SAVE_FAILED } from "./catalogNotices";
import { programSavedNotice } from "./programEditing";
import { webCatalogLinks, type CampaignMetric } from "./campaign";
import { ProgramCard } from "./ProgramCard";
import { ProgramCampaign } from "./ProgramCampaign";
import { ProgramEditor, type Seller } from "./ProgramEditor";
import { Button } from "../core/app";
import { Disclosure, NoticeLine, ShowMoreButton, SmallButton, inputClass } from "./catalogUi";

/** Program cards drawn at first; the rest follow on request. */
export const CATALOG_PAGE = 48;

export interface CatalogScreenProps {
  /** Every program of the agency, in stored order (sellers are shown the active ones). */
  programs: readonly TourRecord[];
  isAdmin: boolean;
  /** The office web origin; "" when none is known. */
  webOrigin: string;
  /** Active sellers, for the web-owner choice. */
  sellers: readonly Seller[];
  isDemo: boolean;
  /** Saves a program through the editor's rule; the failure's message, or null when saved. */
  onSave: (program: ProgramDraft) => Promise<string | null>;
  /** Campaign groups (administrators; empty otherwise). */
  metrics: readonly CampaignMetric[];
  /** Demo edition: a simulated web enquiry, then the inbox; the failure's message, or null. */
  onSimulate?: (program: TourRecord, channelKey: string, slug: string) => Promise<string | null>;
  /** Marks the editor as a draft being edited. */
  markEditing: (editing: boolean) => void;
  /** The list's search text and its setter (kept by the application for as long as the page lives). */
  query: string;
  setQuery: (text: string) => void;
  /** The administrators' older form, drawn below the list. */
  advanced?: ReactNode;
}

type View = { kind: "list" } | { kind: "campaign"; programId: string } | { kind: "editor"; program: ProgramDraft; key: number };

async function copyText(text: string): Promise<string> {
  try {
    await navigator.clipboard.writeText(text);
    return COPY_DONE;
  } catch {
    return COPY_REFUSED;
  }
}

export function CatalogScreen(props: CatalogScreenProps) {
  const { programs, isAdmin, webOrigin, query, setQuery } = props;
  const [view, setView] = useState<View>({ kind: "list" });
  const [notice, setNotice] = useState("");
  const [shown, setShown] = useState(CATALOG_PAGE);
  const role = isAdmin ? "admin" : "ventas";
  const listed = useMemo(() => searchPrograms(programs, query, role), [programs, query, role]);
  const active = useMemo(() => activePrograms(programs), [programs]);
  const page = leadPage(listed, shown, CATALOG_PAGE);

  // Each opening gets a fresh editor, even on the same program.
  const openings = useRef(0);
  const openEditor = useCallback((program: ProgramDraft) => setView({ kind: "editor", program, key: ++openings.current }), []);
  const onEdit = useCallback((program: TourRecord) => openEditor({ ...program }), [openEditor]);
  const onDuplicate = useCallback((program: TourRecord) => openEditor(duplicateProgram(program)), [openEditor]);
  const onCampaign = useCallback((program: TourRecord) => setView({ kind: "campaign", programId: program.id }), []);
  const copy = (text: string) => void copyText(text).then(setNotice);

  let body: ReactNode;
  if (view.kind === "editor" && isAdmin) {
    body = (
      <ProgramEditor
        key={view.key}
        program={view.program}
        isDemo={props.isDemo}
        webOrigin={webOrigin}
        sellers={props.sellers}
        activePrograms={active}
        markEditing={props.markEditing}
        onBack={() => setView({ kind: "list" })}
        onSave={async (program) => {
          const failure = await props.onSave(program);
          if (failure === null) {
            setView({ kind: "list" });
            setQuery("");
            setNotice(programSavedNotice(program));
          } else {
            setNotice(failure || SAVE_FAILED);
          }
        }}
      />
    );
  } else if (view.kind === "campaign" && programs.some((p) => p.id === view.programId)) {
    const program = programs.find((p) => p.id === view.programId)!;
    body = (
      <ProgramCampaign
        program={program}
        isAdmin={isAdmin}
        isDemo={props.isDemo}
        webOrigin={webOrigin}
        metrics={props.metrics.filter((m) => m.offer === program.id)}
        onBack={() => setView({ kind: "list" })}
        onCopy={copy}
        onSimulate={
          props.onSimulate &&
          ((p, channel, slug) => {
            void props.onSimulate!(p, channel, slug).then((failure) => {
              if (failure !== null) setNotice(failure);
            });
          })
        }
      />
    );
  } else {
    const links = webCatalogLinks(webOrigin);
    body = (
      <>
        <div className="flex flex-wrap items-end justify-between gap-3">
          <div className="min-w-0">
            <h1 className="text-2xl font-semibold tracking-tight text-slate-900 dark:text-white">Tours y paquetes</h1>
            <p className="mt-0.5 text-sm text-slate-500 dark:text-slate-400" data-testid="catalog-count">
              {catalogCountLine(listed.length)}
            </p>
          </div>
          {isAdmin && (
            <Button onClick={() => openEditor(emptyProgram())}>
              <Plus className="h-4 w-4" aria-hidden="true" />
              Crear programa
            </Button>
          )}
        </div>

        <div className="relative">
          <Search className="pointer-events-none absolute left-3 top-1/2 h-4 w-4 -translate-y-1/2 text-slate-400" aria-hidden="true" />
          <input
            type="search"
            aria-label="Buscar viaje o actividad"
            placeholder="Buscar viaje o actividad"
            className={`${inputClass} py-2.5 pl-9`}
            value={query}
            onChange={(e) => {
              setQuery(e.target.value);
              setShown(CATALOG_PAGE);
            }}
          />
        </div>

        {listed.length === 0 ? (
          <div className="rounded-2xl border border-dashed border-slate-300 bg-white/60 px-6 py-14 text-center text-sm text-slate-500 dark:border-slate-700 dark:bg-slate-900/40 dark:text-slate-400">
            No hay programas en esta vista.
          </div>
        ) : (
          <div className="grid gap-4 sm:grid-cols-2 xl:grid-cols-3" data-testid="program-list">
            {page.visible.map((p) => (
              <ProgramCard key={p.id} program={p} isAdmin={isAdmin} webOrigin={webOrigin} onCampaign={onCampaign} onEdit={onEdit} onDuplicate={onDuplicate} />
            ))}
          </div>
        )}
        {page.moreLabel && <ShowMoreButton label={page.moreLabel} onClick={() => setShown(page.limit + CATALOG_PAGE)} />}

        {links && <WebCatalogLinks links={links} onCopy={copy} />}
        {isAdmin && props.advanced}
      </>
    );
  }

  return (
    <div className="space-y-5 px-4 py-6 sm:px-8 sm:py-8" data-testid="catalog-screen">
      {body}
      <NoticeLine text={notice} />
    </div>
  );
}

function WebCatalogLinks({ links, onCopy }: { links: { catalog: string; feed: string; embed: string }; onCopy: (text: string) => void }) {
  return (
    <Disclosure title="Vincular con mi web" testId="web-catalog-links">
      <div className="space-y-3 text-sm">
        <p className="break-all font-mono text-xs text-slate-700 dark:text-slate-300">{links.catalog}</p>
        <p className="break-all font-mono text-xs text-slate-500 dark:text-slate-400">{links.feed}</p>
        <SmallButton onClick={() => onCopy(links.catalog)}>Copiar enlace del catálogo</SmallButton>
        <pre className="overflow-x-auto rounded-lg bg-slate-50 p-3 text-xs text-slate-700 dark:bg-slate-800/60 dark:text-slate-200">{links.embed}</pre>
        <SmallButton onClick={() => onCopy(links.embed)}>Copiar bloque para mi web</SmallButton>
      </div>
    </Disclosure>
  );
}
