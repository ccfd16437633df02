// Section "Pasajeros": every passenger with its document warning, filtered by the top bar's
// search and the filter bar; the passenger form opens from here.
import { useMemo, useState, type ReactNode } from "react";
import { FileDown, Pencil, Plus, Trash2, TriangleAlert } from "lucide-react";
import type { PassengerRecord } from "../core";
import { fieldText, todayLima } from "../core";
import { Button, useCrm, warmLibrary } from "../core/app";
import { Chip, FieldLabel, SmallButton, inputClass, selectClass } from "../sales/salesUi";
import { downloadManifest } from "./manifest";
import { PassengerForm } from "./PassengerForm";
import {
  PASSENGER_FILTER_KEYS,
  PASSENGER_LANGUAGES,
  departureChoices,
  dietaryList,
  documentWarnings,
  filterPassengers,
  nationalityOptions,
  passengerFiltersFrom,
  passportLine,
  removePassenger,
  warningsById,
  type PassengerFilters,
} from "./passengers";

type FormState = { passenger: PassengerRecord | null } | null;

export const PASSENGERS_TEXT = {
  warningsHint:
    "Revisa las fechas faltantes y los documentos que vencen hasta 180 días después del regreso. Confirma los requisitos de cada destino.",
  empty: "Aún no hay pasajeros que coincidan con los filtros. Vincúlalos a salidas desde Operaciones.",
  confirmDelete: "¿Eliminar pasajero?",
} as const;

export function PassengersScreen() {
  const { snapshot, role, search, screenFilters, setScreenFilter, applyUpdate } = useCrm();
  const [form, setForm] = useState<FormState>(null);
  const filters = passengerFiltersFrom(screenFilters);
  const today = todayLima();
  const warnings = useMemo(() => warningsById(documentWarnings(snapshot, role, today)), [snapshot, role, today]);
  const shown = useMemo(() => filterPassengers(snapshot.passengers, search, filters, warnings), [snapshot.passengers, search, filters, warnings]);
  const nationalities = useMemo(() => nationalityOptions(snapshot.passengers), [snapshot.passengers]);
  const departures = useMemo(() => new Map(snapshot.salidas.map((s) => [s.id, s])), [snapshot.salidas]);
  const chosenDeparture = filters.departure ? departures.get(filters.departure) : undefined;

  const setText = (key: keyof typeof PASSENGER_FILTER_KEYS.texts) => (value: string) => setScreenFilter(PASSENGER_FILTER_KEYS.texts[key], value);
  const toggle = (key: keyof typeof PASSENGER_FILTER_KEYS.toggles) => setScreenFilter(PASSENGER_FILTER_KEYS.toggles[key], filters[key] ? "" : "1");
  const clear = () => {
    for (const key of Object.values(PASSENGER_FILTER_KEYS.texts)) setScreenFilter(key, "");
    for (const key of Object.values(PASSENGER_FILTER_KEYS.toggles)) setScreenFilter(key, "");
  };
  const remove = (p: PassengerRecord) => {
    if (window.confirm(PASSENGERS_TEXT.confirmDelete)) applyUpdate((s) => removePassenger(s, p.id));
  };

  return (
    <div className="space-y-5 px-4 py-6 sm:px-8 sm:py-8" data-testid="passengers-screen">
      <div className="flex flex-wrap items-end justify-between gap-3">
        <div>
          <h1 className="text-2xl font-semibold tracking-tight text-slate-900 dark:text-white">Pasajeros</h1>
          <p className="mt-0.5 text-sm text-slate-500 dark:text-slate-400" data-testid="passengers-count">
            {shown.length} pasajeros registrados
          </p>
        </div>
        <Button onClick={() => setForm({ passenger: null })}>
          <Plus className="h-4 w-4" aria-hidden="true" />
          Agregar Pasajero
        </Button>
      </div>

      <FilterBar
        filters={filters}
        nationalities={nationalities}
        departures={departureChoices(snapshot.salidas, snapshot.tours)}
        warned={warnings.size}
        setText={setText}
        toggle={toggle}
        clear={clear}
        manifest={
          chosenDeparture && (
            <SmallButton
              data-warm="pdf"
              onPointerEnter={() => warmLibrary("pdf")}
              onClick={() => void downloadManifest(snapshot, chosenDeparture)}
              icon={<FileDown className="h-3.5 w-3.5" aria-hidden="true" />}
            >
              PDF lista pax
            </SmallButton>
          )
        }
      />

      {warnings.size > 0 && (
        <p className="flex items-start gap-2 rounded-lg border border-amber-200 bg-amber-50 px-3 py-2 text-sm text-amber-900 dark:border-amber-500/30 dark:bg-amber-500/10 dark:text-amber-200">
          <TriangleAlert className="mt-0.5 h-4 w-4 shrink-0" aria-hidden="true" />
          {PASSENGERS_TEXT.warningsHint}
        </p>
      )}

      {shown.length === 0 ? (
        <p className="rounded-xl border border-dashed border-slate-300 px-4 py-10 text-center text-sm text-slate-500 dark:border-slate-700 dark:text-slate-400">
          {PASSENGERS_TEXT.empty}
        </p>
      ) : (
        <ul className="space-y-2" aria-label="Pasajeros">
          {shown.map((p) => (
            <PassengerRow
              key={p.id}
              passenger={p}
              warning={warnings.get(p.id) ?? ""}
              departureCode={departures.get(fieldText(p.salidaId))?.code ?? ""}
              onEdit={() => setForm({ passenger: p })}
              onDelete={() => remove(p)}
            />
          ))}
        </ul>
      )}

      {form && <PassengerForm passenger={form.passenger} onClose={() => setForm(null)} />}
    </div>
  );
}

function FilterBar(p: {
  filters: PassengerFilters;
  nationalities: string[];
  departures: { id: string; label: string }[];
  warned: number;
  setText: (key: keyof typeof PASSENGER_FILTER_KEYS.texts) => (value: string) => void;
  toggle: (key: keyof typeof PASSENGER_FILTER_KEYS.toggles) => void;
  clear: () => void;
  manifest: ReactNode;
}) {
  const { filters } = p;
  return (
    <div className="space-y-3 rounded-xl border border-slate-200 bg-white p-3 shadow-sm dark:border-slate-700/80 dark:bg-slate-900" data-testid="passenger-filters">
      <div className="grid grid-cols-2 items-end gap-3 lg:grid-cols-[minmax(0,1fr)_minmax(0,1fr)_minmax(0,1fr)_minmax(0,1fr)_minmax(0,1.4fr)]">
        <div>
          <FieldLabel htmlFor="pax-from">Desde (nacimiento / venc. pasaporte)</FieldLabel>
          <input id="pax-from" type="date" className={inputClass} value={filters.from} onChange={(e) => p.setText("from")(e.target.value)} />
        </div>
        <div>
          <FieldLabel htmlFor="pax-to">Hasta</FieldLabel>
          <input id="pax-to" type="date" className={inputClass} value={filters.to} onChange={(e) => p.setText("to")(e.target.value)} />
        </div>
        <div>
          <FieldLabel htmlFor="pax-nat">Nacionalidad</FieldLabel>
          <select id="pax-nat" className={selectClass} value={filters.nationality} onChange={(e) => p.setText("nationality")(e.target.value)}>
            <option value="">Todas las nacionalidades</option>
            {p.nationalities.map((n) => (
              <option key={n} value={n}>
                {n}
              </option>
            ))}
          </select>
        </div>
        <div>
          <FieldLabel htmlFor="pax-lang">Idioma</FieldLabel>
          <select id="pax-lang" className={selectClass} value={filters.language} onChange={(e) => p.setText("language")(e.target.value)}>
            <option value="">Todos los idiomas</option>
            {PASSENGER_LANGUAGES.map((l) => (
              <option key={l} value={l}>
                {l}
              </option>
            ))}
          </select>
        </div>
        <div className="col-span-2 lg:col-span-1">
          <FieldLabel htmlFor="pax-dep">Salida</FieldLabel>
          <select id="pax-dep" className={selectClass} value={filters.departure} onChange={(e) => p.setText("departure")(e.target.value)}>
            <option value="">Salidas</option>
            {p.departures.map((d) => (
              <option key={d.id} value={d.id}>
                {d.label}
              </option>
            ))}
          </select>
        </div>
      </div>
      <div className="flex flex-wrap items-center gap-2">
        <Chip active={filters.reviewDocuments} onClick={() => p.toggle("reviewDocuments")}>
          {"Revisar documentos (" + p.warned + ")"}
        </Chip>
        <Chip active={filters.withDiet} onClick={() => p.toggle("withDiet")}>
          Con restricciones dietarias
        </Chip>
        <span className="ml-auto flex flex-wrap items-center gap-2">
          {p.manifest}
          <SmallButton onClick={p.clear}>Limpiar filtros</SmallButton>
        </span>
      </div>
    </div>
  );
}

function PassengerRow(p: { passenger: PassengerRecord; warning: string; departureCode: string; onEdit: () => void; onDelete: () => void }) {
  const { passenger } = p;
  const diet = dietaryList(passenger);
  return (
    <li
      data-passenger-row={passenger.id}
      className="flex flex-col gap-3 rounded-xl border border-slate-200 bg-white p-4 shadow-sm dark:border-slate-700/80 dark:bg-slate-900 sm:flex-row sm:items-center"
    >
      <div className="min-w-0 flex-1 space-y-1">
        <div className="flex flex-wrap items-baseline gap-x-2">
          <h2 className="truncate text-[15px] font-semibold text-slate-900 dark:text-white">{passenger.name}</h2>
          <span className="text-xs text-slate-500 dark:text-slate-400">{fieldText(passenger.nationality) + " · " + fieldText(passenger.language)}</span>
        </div>
        <p className={`text-xs ${p.warning ? "font-medium text-amber-700 dark:text-amber-300" : "text-slate-600 dark:text-slate-300"}`} data-testid="passenger-document">
          {p.warning && <span data-testid="passenger-warning">{p.warning}</span>}
          {p.warning && " · "}
          {passportLine(passenger)}
        </p>
        <p className="text-xs text-slate-500 dark:text-slate-400">
          {diet.length > 0 ? diet.join(", ") : "sin restricciones"}
          {p.departureCode && <span className="ml-2 font-medium text-indigo-700 dark:text-indigo-300">{"→ " + p.departureCode}</span>}
        </p>
      </div>
      <div className="flex gap-2">
        <SmallButton onClick={p.onEdit} icon={<Pencil className="h-3.5 w-3.5" aria-hidden="true" />} aria-label={"Editar " + passenger.name}>
          Editar
        </SmallButton>
        <SmallButton
          onClick={p.onDelete}
          icon={<Trash2 className="h-3.5 w-3.5" aria-hidden="true" />}
          aria-label={"Eliminar " + passenger.name}
          className="text-red-700 dark:text-red-300"
        >
          Eliminar
        </SmallButton>
      </div>
    </li>
  );
}
