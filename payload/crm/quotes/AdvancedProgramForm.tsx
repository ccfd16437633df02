// "Opciones avanzadas · costos y traducciones": the administrators' older list and form over
// the same programs, with costs, type, difficulty, passenger limits and the English itinerary.
import { useMemo, useState } from "react";
import { Pencil, Plus, Trash2 } from "lucide-react";
import type { AgencySnapshot, TourDifficulty, TourRecord, TourType } from "../core";
import { fieldText, formatMoney } from "../core";
import { leadPage } from "../sales";
import type { ProgramDraft } from "./catalog";
import { advancedCountLine, advancedProgramSummary } from "./catalog";
import { filterAdvancedPrograms, TOUR_TYPES, type ProgramStateFilter } from "./catalogViews";
import { DELETE_PROGRAM_QUESTION } from "./catalogNotices";
import { advancedNumber, newAdvancedProgram, withSubCost, type SubCostKey } from "./programEditing";
import { programUsageCounts } from "./programSave";
import { Button, Modal } from "../core/app";
import { CheckField, ChoiceSelect, ClearFiltersButton, Disclosure, FieldLabel, ShowMoreButton, SmallButton, TextArea, inputClass } from "./catalogUi";

/** Cards of the older list drawn at first; the rest follow on request. */
const ADVANCED_PAGE = 50;

const DIFFICULTIES: readonly TourDifficulty[] = ["Fácil", "Media", "Difícil"];
const STATE_CHOICES: readonly { value: ProgramStateFilter; label: string }[] = [
  { value: "todos", label: "Todos" },
  { value: "activos", label: "Solo activos" },
  { value: "inactivos", label: "Solo inactivos" },
];

export interface AdvancedFilters {
  type: string;
  state: ProgramStateFilter;
}

interface AdvancedProgramFormProps {
  snapshot: AgencySnapshot;
  /** The application's global search text. */
  search: string;
  filters: AdvancedFilters;
  setFilters: (filters: Partial<AdvancedFilters>) => void;
  /** Stores the program through the older form's rule; the failure's message, or null when saved. */
  onSave: (program: ProgramDraft) => string | null;
  /** Removes the program; the failure's message, or null when removed. */
  onDelete: (programId: string) => string | null;
}

export function AdvancedProgramForm({ snapshot, search, filters, setFilters, onSave, onDelete }: AdvancedProgramFormProps) {
  const [editing, setEditing] = useState<ProgramDraft | null>(null);
  const [shown, setShown] = useState(ADVANCED_PAGE);
  const programs = snapshot.tours;
  const listed = useMemo(() => filterAdvancedPrograms(programs, { ...filters, search }), [programs, filters, search]);
  const usage = useMemo(() => programUsageCounts(snapshot), [snapshot]);
  const page = leadPage(listed, shown, ADVANCED_PAGE);
  const filtered = filters.type !== "" || filters.state !== "todos";

  // A program in use is refused by the rule without asking; an unused one is removed after the question.
  const remove = (program: TourRecord) => {
    const used = (usage.get(program.id) ?? 0) > 0;
    if (!used && !window.confirm(DELETE_PROGRAM_QUESTION)) return;
    const refused = onDelete(program.id);
    if (refused) window.alert(refused);
  };

  return (
    <>
      <Disclosure title="Opciones avanzadas · costos y traducciones" testId="advanced-programs">
        <div className="flex flex-wrap items-end justify-between gap-3">
          <div>
            <h3 className="text-lg font-semibold text-slate-900 dark:text-white">Catálogo</h3>
            <p className="text-sm text-slate-500 dark:text-slate-400" data-testid="advanced-count">
              {advancedCountLine(programs)}
            </p>
          </div>
          <Button onClick={() => setEditing(newAdvancedProgram())} className="px-3 py-2">
            <Plus className="h-4 w-4" aria-hidden="true" />
            Nuevo Tour
          </Button>
        </div>
        <div className="flex flex-wrap items-center gap-2">
          <ChoiceSelect
            aria-label="Tipo de tour"
            className={`${inputClass} w-full pr-8 sm:w-48`}
            value={filters.type}
            onChange={(e) => setFilters({ type: e.target.value })}
            empty="Todos los tipos"
            options={TOUR_TYPES}
          />
          <ChoiceSelect
            aria-label="Estado del tour"
            className={`${inputClass} w-full pr-8 sm:w-44`}
            value={filters.state}
            onChange={(e) => setFilters({ state: e.target.value as ProgramStateFilter })}
            options={STATE_CHOICES}
          />
          <ClearFiltersButton active={filtered} onClick={() => setFilters({ type: "", state: "todos" })} />
        </div>
        <div className="grid gap-3 md:grid-cols-2">
          {page.visible.map((p) => (
            <article key={p.id} data-advanced-card={p.id} aria-label={p.name} className="rounded-xl border border-slate-200 p-4 dark:border-slate-700/80">
              <div className="flex items-start justify-between gap-2">
                <div className="min-w-0">
                  <h4 className="break-words font-semibold text-slate-900 dark:text-white">{p.name}</h4>
                  <p className="text-xs font-medium text-indigo-700 dark:text-indigo-300">{p.type}</p>
                </div>
                <span
                  className={`shrink-0 rounded-full px-2 py-0.5 text-[11px] font-semibold ${
                    p.active ? "bg-emerald-50 text-emerald-800 dark:bg-emerald-500/10 dark:text-emerald-200" : "bg-slate-100 text-slate-700 dark:bg-slate-800 dark:text-slate-300"
                  }`}
                >
                  {p.active ? "Activo" : "Inactivo"}
                </span>
              </div>
              <p className="mt-2 text-xs text-slate-600 dark:text-slate-400">{advancedProgramSummary(p)}</p>
              <dl className="mt-2 grid grid-cols-3 gap-2 text-xs">
                {(
                  [
                    ["USD", formatMoney(p.priceUSD, "USD")],
                    ["PEN", formatMoney(p.pricePEN, "PEN")],
                    ["costo base", formatMoney(p.costBase, "USD")],
                  ] as const
                ).map(([label, value]) => (
                  <div key={label} className="rounded-lg bg-slate-50 px-2 py-1.5 dark:bg-slate-800/60">
                    <dt className="text-[11px] text-slate-500 dark:text-slate-400">{label}</dt>
                    <dd className="font-semibold tabular-nums text-slate-800 dark:text-slate-100">{value}</dd>
                  </div>
                ))}
              </dl>
              <p className="mt-2 truncate text-sm text-slate-600 dark:text-slate-400">{fieldText(p.description)}</p>
              <p className="mt-1 break-words text-xs text-slate-500 dark:text-slate-400">{"Itinerario ES: " + fieldText(p.itineraryES).slice(0, 120) + "..."}</p>
              <div className="mt-3 flex flex-wrap items-center justify-between gap-2">
                <span className="text-xs text-slate-500 dark:text-slate-400">{`Usado en ${usage.get(p.id) ?? 0} leads/salidas`}</span>
                <div className="flex gap-2">
                  <SmallButton onClick={() => setEditing({ ...p })} icon={<Pencil className="h-3.5 w-3.5" aria-hidden="true" />}>
                    Editar
                  </SmallButton>
                  <SmallButton className="!text-red-700 dark:!text-red-300" onClick={() => remove(p)} icon={<Trash2 className="h-3.5 w-3.5" aria-hidden="true" />}>
                    Eliminar
                  </SmallButton>
                </div>
              </div>
            </article>
          ))}
        </div>
        {page.moreLabel && <ShowMoreButton label={page.moreLabel} onClick={() => setShown(page.limit + ADVANCED_PAGE)} />}
        <p className="text-center text-xs text-slate-500 dark:text-slate-400">El catálogo es la fuente de verdad para precios e itinerarios (ES/EN/FR/PT). Se relaciona con leads y salidas.</p>
      </Disclosure>
      {editing && (
        <AdvancedTourDialog
          program={editing}
          onClose={() => setEditing(null)}
          onSave={(program) => {
            const refused = onSave(program);
            if (refused) window.alert(refused);
            else setEditing(null);
          }}
        />
      )}
    </>
  );
}

type NumberKey = "durationDays" | "maxPassengers" | "minPassengers" | "priceUSD" | "pricePEN" | SubCostKey;

/** What a number field becomes when its text is not a number. */
const FALLBACKS: Record<NumberKey, number> = {
  durationDays: 1,
  maxPassengers: 20,
  minPassengers: 2,
  priceUSD: 0,
  pricePEN: 0,
  cost_guide: 0,
  cost_transport: 0,
  cost_tickets: 0,
};

const NUMBER_LABELS: Record<NumberKey, string> = {
  durationDays: "Duración (días)",
  maxPassengers: "Máx. pasajeros",
  minPassengers: "Mín. pasajeros",
  priceUSD: "Precio venta USD",
  pricePEN: "Precio venta PEN",
  cost_guide: "Costo Guía",
  cost_transport: "Costo Transporte",
  cost_tickets: "Costo Tickets / Ingresos",
};

function AdvancedTourDialog({ program, onClose, onSave }: { program: ProgramDraft; onClose: () => void; onSave: (program: ProgramDraft) => void }) {
  const [draft, setDraft] = useState<ProgramDraft>(program);
  const [numbers, setNumbers] = useState<Record<NumberKey, string>>(() => {
    const texts = {} as Record<NumberKey, string>;
    for (const key of Object.keys(FALLBACKS) as NumberKey[]) texts[key] = program[key] === undefined ? "" : String(program[key]);
    return texts;
  });
  const title = program.id ? "Editar Tour" : "Nuevo Tour en Catálogo";
  const set = <K extends keyof ProgramDraft>(key: K, value: ProgramDraft[K]) => setDraft((d) => ({ ...d, [key]: value }));

  const setNumber = (key: NumberKey, text: string) => {
    setNumbers((all) => ({ ...all, [key]: text }));
    if (key === "cost_guide" || key === "cost_transport" || key === "cost_tickets") setDraft((d) => withSubCost(d, key, advancedNumber(text, 0)));
  };

  const save = () => {
    const next: ProgramDraft = { ...draft };
    for (const key of Object.keys(FALLBACKS) as NumberKey[]) (next as unknown as Record<string, number>)[key] = advancedNumber(numbers[key], FALLBACKS[key]);
    onSave(next);
  };

  const numberField = (key: NumberKey) => (
    <div>
      <FieldLabel htmlFor={"adv-" + key}>{NUMBER_LABELS[key]}</FieldLabel>
      <input id={"adv-" + key} inputMode="decimal" className={`${inputClass} tabular-nums`} value={numbers[key]} onChange={(e) => setNumber(key, e.target.value)} />
    </div>
  );

  return (
    <Modal
      title={title}
      onClose={onClose}
      footer={
        <>
          <Button variant="secondary" onClick={onClose}>
            Cancelar
          </Button>
          <Button type="submit" form="advanced-tour-form">
            Guardar
          </Button>
        </>
      }
    >
      <form
        id="advanced-tour-form"
        className="grid gap-4 sm:grid-cols-2"
        onSubmit={(e) => {
          e.preventDefault();
          save();
        }}
      >
        <div className="sm:col-span-2">
          <FieldLabel htmlFor="adv-name">Nombre</FieldLabel>
          <input id="adv-name" className={inputClass} value={draft.name} onChange={(e) => set("name", e.target.value)} />
        </div>
        {numberField("durationDays")}
        {numberField("maxPassengers")}
        <div>
          <FieldLabel htmlFor="adv-type">Tipo</FieldLabel>
          <ChoiceSelect id="adv-type" value={draft.type ?? "Cultural"} onChange={(e) => set("type", e.target.value as TourType)} options={TOUR_TYPES} />
        </div>
        <div>
          <FieldLabel htmlFor="adv-difficulty">Dificultad</FieldLabel>
          <ChoiceSelect id="adv-difficulty" value={draft.difficulty ?? "Media"} onChange={(e) => set("difficulty", e.target.value as TourDifficulty)} options={DIFFICULTIES} />
        </div>
        <div className="sm:col-span-2">
          <FieldLabel htmlFor="adv-description">Descripción</FieldLabel>
          <TextArea id="adv-description" rows={2} value={fieldText(draft.description)} onChange={(e) => set("description", e.target.value)} />
        </div>
        {numberField("priceUSD")}
        {numberField("pricePEN")}
        <div className="sm:col-span-2">
          <FieldLabel htmlFor="adv-cost-base">Costo base</FieldLabel>
          <input id="adv-cost-base" readOnly className={`${inputClass} bg-slate-50 tabular-nums dark:bg-slate-800/60`} value={String(draft.costBase ?? 0)} />
        </div>
        {numberField("cost_guide")}
        {numberField("cost_transport")}
        {numberField("cost_tickets")}
        {numberField("minPassengers")}
        <div className="sm:col-span-2">
          <CheckField label=" Activo (visible en catálogo)" checked={draft.active} onChange={(e) => set("active", e.target.checked)} />
        </div>
        <div className="sm:col-span-2">
          <FieldLabel htmlFor="adv-itinerary-es">Itinerario ES</FieldLabel>
          <TextArea id="adv-itinerary-es" rows={4} value={fieldText(draft.itineraryES)} onChange={(e) => set("itineraryES", e.target.value)} />
        </div>
        <div className="sm:col-span-2">
          <FieldLabel htmlFor="adv-itinerary-en">Itinerario EN</FieldLabel>
          <TextArea id="adv-itinerary-en" rows={4} value={fieldText(draft.itineraryEN)} onChange={(e) => set("itineraryEN", e.target.value)} />
        </div>
      </form>
    </Modal>
  );
}
