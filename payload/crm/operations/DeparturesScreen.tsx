// Section "Salidas": the widget of the coming days, then every departure that passes the search
// and the filters, with its passengers. Changes go through the standard update path.
import { useMemo, useState } from "react";
import { CalendarRange, Link2, Pencil, Plus, Trash2 } from "lucide-react";
import type { PassengerRecord, SalidaRecord } from "../core";
import { fieldText, todayLima } from "../core";
import { Button, useCrm } from "../core/app";
import { leadPage } from "../sales";
import { Chip, ChoiceSelect, ClearFiltersButton, ShowMoreButton, SmallButton, inputClass } from "../sales/salesUi";
import { passengerLink } from "./passengerLink";
import { CAPACITY_FILTERS, cardOccupancy, DEPARTURE_STATUSES, departureProgram, passengersByDeparture, programChoices, programNames } from "./departures";
import {
  DEPARTURE_FILTER_KEYS,
  EMPTY_DEPARTURE_FILTERS,
  departureFiltersFrom,
  departuresCountLine,
  filterDepartures,
  nextSevenDaysRange,
  noDeparturesMessage,
  type DepartureFilters,
} from "./departureFilters";
import { DELETE_DEPARTURE_QUESTION, deleteDeparture, REMOVE_PASSENGER_QUESTION, removePassengerFromDeparture } from "./departureChanges";
import { DeparturesWidget, useDepartureWidgetActions } from "./DeparturesWidget";
import { DepartureForm } from "./DepartureForm";
import { DepartureStatusBadge } from "./departureUi";

/** Departure cards drawn at first; the rest follow on request. */
export const DEPARTURES_PAGE = 40;

export interface DeparturesScreenProps {
  /** "+ Agregar pasajero": the passenger form with this departure chosen; the button is left out without it. */
  onAddPassenger?: (salidaId: string) => void;
  /** "PDF lista pax" of the widget; the button is left out without it. */
  onManifest?: (salida: SalidaRecord) => void;
}

type FormState = { salida: SalidaRecord | null; key: number } | null;

const NO_PASSENGERS: PassengerRecord[] = [];

export function DeparturesScreen({ onAddPassenger, onManifest }: DeparturesScreenProps = {}) {
  const { snapshot, search, screenFilters, setScreenFilter, applyUpdate, copyToClipboard } = useCrm();
  const [form, setForm] = useState<FormState>(null);
  const [shown, setShown] = useState(DEPARTURES_PAGE);
  const filters = departureFiltersFrom(screenFilters);
  const setFilters = (next: Partial<DepartureFilters>) => {
    for (const [key, value] of Object.entries(next) as [keyof DepartureFilters, string][]) setScreenFilter(DEPARTURE_FILTER_KEYS[key], value);
  };

  const listed = useMemo(
    () => filterDepartures(snapshot, filters, search),
    [snapshot.salidas, snapshot.passengers, snapshot.tours, search, filters.from, filters.to, filters.status, filters.program, filters.provider, filters.capacityFilter],
  );
  const byDeparture = useMemo(() => passengersByDeparture(snapshot.passengers), [snapshot.passengers]);
  const names = useMemo(() => programNames(snapshot.tours), [snapshot.tours]);
  const programOptions = useMemo(
    () => programChoices(snapshot.tours),
    [snapshot.tours],
  );
  const page = leadPage(listed, shown, DEPARTURES_PAGE);

  const openForm = (salida: SalidaRecord | null) => setForm((f) => ({ salida, key: (f?.key ?? 0) + 1 }));
  const copyLink = (s: SalidaRecord, message: string) => void copyToClipboard(passengerLink(s.id), message);
  const widget = useDepartureWidgetActions();
  const remove = (s: SalidaRecord) => {
    if (window.confirm(DELETE_DEPARTURE_QUESTION)) applyUpdate(deleteDeparture(s.id));
  };
  const unassign = (p: PassengerRecord) => {
    if (window.confirm(REMOVE_PASSENGER_QUESTION)) applyUpdate(removePassengerFromDeparture(p.id));
  };
  const filtered = Object.values(filters).some(Boolean);

  return (
    <div className="space-y-5 px-4 py-6 sm:px-8 sm:py-8" data-testid="departures-screen">
      <DeparturesWidget
        departures={snapshot.salidas}
        passengers={snapshot.passengers}
        programs={snapshot.tours}
        onCopyLink={widget.copyLink}
        onToggleChecklist={widget.toggle}
        onManifest={onManifest}
      />

      <div className="flex flex-wrap items-end justify-between gap-3">
        <div>
          <h1 className="text-2xl font-semibold tracking-tight text-slate-900 dark:text-white">Salidas</h1>
          <p className="mt-0.5 text-sm text-slate-500 dark:text-slate-400" data-testid="departures-count">
            {departuresCountLine(listed.length, snapshot.salidas)}
          </p>
        </div>
        <Button onClick={() => openForm(null)} className="px-3 py-2">
          <Plus className="h-4 w-4" aria-hidden="true" />
          Nueva salida
        </Button>
      </div>

      <div className="space-y-3 rounded-2xl border border-slate-200 bg-white p-3 shadow-sm dark:border-slate-800 dark:bg-slate-900" data-testid="departures-filters">
        <div className="flex flex-wrap items-end gap-2">
          <label className="flex w-full items-center gap-1.5 text-xs font-medium text-slate-500 dark:text-slate-400 sm:w-auto">
            <span className="w-24 shrink-0 sm:w-auto">Desde (salida)</span>
            <input type="date" aria-label="Desde (salida)" className={`${inputClass} sm:w-40`} value={filters.from} onChange={(e) => setFilters({ from: e.target.value })} />
          </label>
          <label className="flex w-full items-center gap-1.5 text-xs font-medium text-slate-500 dark:text-slate-400 sm:w-auto">
            <span className="w-24 shrink-0 sm:w-auto">Hasta</span>
            <input type="date" aria-label="Hasta" className={`${inputClass} sm:w-40`} value={filters.to} onChange={(e) => setFilters({ to: e.target.value })} />
          </label>
          <label className="w-full sm:w-44">
            <span className="sr-only">Estado</span>
            <ChoiceSelect aria-label="Estado" value={filters.status} onChange={(e) => setFilters({ status: e.target.value })} empty="Todos los estados" options={DEPARTURE_STATUSES} />
          </label>
          <label className="w-full sm:w-48">
            <span className="sr-only">Tour</span>
            <ChoiceSelect aria-label="Tour" value={filters.program} onChange={(e) => setFilters({ program: e.target.value })} empty="Todos los tours" options={programOptions} />
          </label>
          <label className="w-full sm:w-64">
            <span className="sr-only">Proveedor</span>
            <input
              className={inputClass}
              placeholder="Buscar proveedor (guía, tren, hotel)"
              value={filters.provider}
              onChange={(e) => setFilters({ provider: e.target.value })}
            />
          </label>
          <ClearFiltersButton active={filtered} onClick={() => setFilters(EMPTY_DEPARTURE_FILTERS)} />
        </div>
        <div className="flex flex-wrap items-center gap-2">
          {CAPACITY_FILTERS.map((c) => (
            <Chip key={c.key} active={filters.capacityFilter === c.key} onClick={() => setFilters({ capacityFilter: filters.capacityFilter === c.key ? "" : c.key })}>
              {c.label}
            </Chip>
          ))}
          <SmallButton onClick={() => setFilters(nextSevenDaysRange(todayLima()))} icon={<CalendarRange className="h-3.5 w-3.5" aria-hidden="true" />}>
            Próximas 7 días
          </SmallButton>
        </div>
      </div>

      {listed.length === 0 ? (
        <p className="rounded-2xl border border-dashed border-slate-300 px-4 py-10 text-center text-sm text-slate-500 dark:border-slate-700 dark:text-slate-400" data-testid="departures-empty">
          {noDeparturesMessage(search)}
        </p>
      ) : (
        <div className="grid gap-4 lg:grid-cols-2">
          {page.visible.map((s) => (
            <DepartureCard
              key={s.id}
              salida={s}
              program={departureProgram(s, names)}
              passengers={byDeparture.get(s.id) ?? NO_PASSENGERS}
              onEdit={() => openForm(s)}
              onCopyLink={() => copyLink(s, "Link pasajero copiado (" + fieldText(s.code) + ")")}
              onDelete={() => remove(s)}
              onAddPassenger={onAddPassenger && (() => onAddPassenger(s.id))}
              onUnassign={unassign}
            />
          ))}
        </div>
      )}
      {page.moreLabel && <ShowMoreButton label={page.moreLabel} onClick={() => setShown(page.limit + DEPARTURES_PAGE)} />}

      {form && <DepartureForm key={form.key} salida={form.salida} onClose={() => setForm(null)} />}
    </div>
  );
}

interface DepartureCardProps {
  salida: SalidaRecord;
  program: string;
  passengers: readonly PassengerRecord[];
  onEdit: () => void;
  onCopyLink: () => void;
  onDelete: () => void;
  onAddPassenger?: () => void;
  onUnassign: (p: PassengerRecord) => void;
}

function DepartureCard({ salida: s, program, passengers, onEdit, onCopyLink, onDelete, onAddPassenger, onUnassign }: DepartureCardProps) {
  const n = passengers.length;
  const notes = fieldText(s.notes);
  const facts: [string, string][] = [
    ["Salida: ", fieldText(s.departureDate)],
    ["Regreso: ", fieldText(s.returnDate) || "—"],
    ["Guía: ", fieldText(s.guide) || "por asignar"],
    ["Transporte: ", fieldText(s.transport) || "—"],
    ["Hotel pickup: ", fieldText(s.pickupHotel) || "—"],
    ["Capacidad: ", `${n} / ${fieldText(s.capacity)} (${cardOccupancy(n, s.capacity)}%)`],
  ];
  return (
    <article data-departure-card={s.id} aria-label={fieldText(s.code)} className="flex flex-col gap-3 rounded-xl border border-slate-200 bg-white p-4 shadow-sm dark:border-slate-700/80 dark:bg-slate-900">
      <div className="flex items-start justify-between gap-2">
        <div className="min-w-0">
          <h2 className="break-words text-[15px] font-semibold text-slate-900 dark:text-white">{fieldText(s.code)}</h2>
          <p className="text-xs font-medium text-indigo-700 dark:text-indigo-300">{program + " · " + s.type}</p>
        </div>
        <DepartureStatusBadge status={s.status} />
      </div>
      <dl className="grid gap-x-4 gap-y-1 text-xs text-slate-600 dark:text-slate-300 sm:grid-cols-2">
        {facts.map(([label, value]) => (
          <div key={label} className="min-w-0 break-words">
            <dt className="inline text-slate-500 dark:text-slate-400">{label}</dt>
            <dd className="inline font-medium text-slate-800 dark:text-slate-100">{value}</dd>
          </div>
        ))}
      </dl>
      {notes && <p className="whitespace-pre-line break-words text-xs text-slate-500 dark:text-slate-400">{notes}</p>}
      <div className="flex flex-wrap gap-2">
        <SmallButton onClick={onEdit} icon={<Pencil className="h-3.5 w-3.5" aria-hidden="true" />}>
          Editar
        </SmallButton>
        <SmallButton onClick={onCopyLink} title="Envía este link al pasajero para que llene sus datos" icon={<Link2 className="h-3.5 w-3.5" aria-hidden="true" />}>
          Link Pasajero
        </SmallButton>
        <SmallButton onClick={onDelete} className="!text-red-700 dark:!text-red-300" icon={<Trash2 className="h-3.5 w-3.5" aria-hidden="true" />}>
          Eliminar
        </SmallButton>
      </div>
      <div className="border-t border-slate-100 pt-3 dark:border-slate-800">
        <div className="flex items-center justify-between gap-2">
          <h3 className="text-xs font-semibold text-slate-700 dark:text-slate-200">{`Pasajeros de esta salida (${n})`}</h3>
          {onAddPassenger && (
            <button type="button" onClick={onAddPassenger} className="rounded-md px-2 py-1 text-xs font-semibold text-indigo-700 hover:bg-indigo-50 dark:text-indigo-300 dark:hover:bg-indigo-500/10">
              + Agregar pasajero
            </button>
          )}
        </div>
        {n === 0 ? (
          <p className="mt-1 text-xs text-slate-500 dark:text-slate-400">Sin pasajeros registrados aún.</p>
        ) : (
          <ul className="mt-1 divide-y divide-slate-100 dark:divide-slate-800">
            {passengers.map((p) => (
              <li key={p.id} className="flex items-center justify-between gap-2 py-1 text-xs text-slate-700 dark:text-slate-200">
                <span className="min-w-0 break-words">{fieldText(p.name) + " · " + (fieldText(p.nationality) || fieldText(p.language))}</span>
                <button type="button" onClick={() => onUnassign(p)} className="shrink-0 rounded px-1.5 py-0.5 font-semibold text-red-700 hover:bg-red-50 dark:text-red-300 dark:hover:bg-red-500/10">
                  quitar
                </button>
              </li>
            ))}
          </ul>
        )}
      </div>
    </article>
  );
}
