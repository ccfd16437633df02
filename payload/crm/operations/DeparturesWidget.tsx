// The departures of the coming days with their occupancy, warnings and checklist: at the top of
// section "Salidas" and on the home screen of administrators and operations.
import { memo, useMemo, useRef } from "react";
import { FileDown, Link2 } from "lucide-react";
import type { PassengerRecord, SalidaChecklistKey, SalidaRecord, TourRecord } from "../core";
import { fieldText } from "../core";
import { SmallButton } from "../sales/salesUi";
import { CHECKLIST_ITEMS, departureProgramName, isChecked, passengersByDeparture, programNames, widgetOccupancy } from "./departures";
import { widgetDepartures } from "./departureWeek";
import { useCrm } from "../core/app";
import { toggleChecklistItem } from "./departureChanges";
import { passengerLink } from "./passengerLink";
import { DepartureStatusBadge, OccupancyBar } from "./departureUi";

export interface DeparturesWidgetProps {
  departures: readonly SalidaRecord[];
  passengers: readonly PassengerRecord[];
  programs: readonly TourRecord[];
  /** "Link pasajero": copies the departure's passenger link. */
  onCopyLink: (salida: SalidaRecord) => void;
  /** A checklist chip: sets the item to the opposite of what the chip shows. */
  onToggleChecklist: (salidaId: string, key: SalidaChecklistKey, value: boolean) => void;
  /** "PDF lista pax": the departure's passenger list; the button is left out without it. */
  onManifest?: (salida: SalidaRecord) => void;
  /** "Ver todas", shown only when given. */
  onSeeAll?: () => void;
}

const warningChip =
  "rounded-md bg-amber-50 px-2 py-0.5 text-[11px] font-semibold text-amber-800 ring-1 ring-inset ring-amber-600/20 dark:bg-amber-500/10 dark:text-amber-200 dark:ring-amber-400/30";
const chipBase = "rounded-full px-2.5 py-1 text-[11px] font-semibold transition focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-indigo-400";

/** Drawn again only when its data or callbacks change (a filter of the screen below leaves it alone). */
export const DeparturesWidget = memo(function DeparturesWidget({ departures, passengers, programs, onCopyLink, onToggleChecklist, onManifest, onSeeAll }: DeparturesWidgetProps) {
  const { title, list } = useMemo(() => widgetDepartures(departures), [departures]);
  const byDeparture = useMemo(() => passengersByDeparture(passengers), [passengers]);
  const names = useMemo(() => programNames(programs), [programs]);

  return (
    <section className="rounded-2xl border border-slate-200 bg-white p-4 shadow-sm dark:border-slate-800 dark:bg-slate-900 sm:p-5" data-testid="departures-widget" aria-label={title}>
      <div className="flex items-start justify-between gap-3">
        <div>
          <p className="text-[11px] font-semibold uppercase tracking-[0.14em] text-indigo-600 dark:text-indigo-300">Operaciones</p>
          <h2 className="mt-0.5 text-lg font-semibold text-slate-900 dark:text-white">{title}</h2>
          <p className="text-sm text-slate-500 dark:text-slate-400">Ocupación, pasajeros y links listos para el día del tour</p>
        </div>
        {onSeeAll && (
          <button type="button" onClick={onSeeAll} className="shrink-0 rounded-lg px-2.5 py-1.5 text-sm font-semibold text-indigo-700 hover:bg-indigo-50 dark:text-indigo-300 dark:hover:bg-indigo-500/10">
            Ver todas
          </button>
        )}
      </div>
      {list.length === 0 ? (
        <p className="mt-4 rounded-xl border border-dashed border-slate-300 px-4 py-6 text-center text-sm text-slate-500 dark:border-slate-700 dark:text-slate-400">
          No hay salidas programadas en los próximos días.
        </p>
      ) : (
        <div className="mt-4 grid gap-3 lg:grid-cols-2">
          {list.map((s) => {
            const n = byDeparture.get(s.id)?.length ?? 0;
            const occupancy = widgetOccupancy(n, s.capacity);
            const guide = fieldText(s.guide);
            const returnDate = fieldText(s.returnDate);
            const missingPax = n === 0 && s.status !== "Completada";
            const noHotel = !fieldText(s.pickupHotel);
            return (
              <article key={s.id} data-widget-departure={s.id} className="space-y-3 rounded-xl border border-slate-200 p-3.5 dark:border-slate-700/80">
                <div className="flex items-start justify-between gap-2">
                  <div className="min-w-0">
                    <h3 className="break-words text-sm font-semibold text-slate-900 dark:text-white">{fieldText(s.code) + " · " + departureProgramName(s, names)}</h3>
                    <p className="text-xs text-slate-500 dark:text-slate-400">
                      {fieldText(s.departureDate) + (returnDate ? " → " + returnDate : "") + " · " + s.status + (guide ? " · Guía: " + guide : "")}
                    </p>
                  </div>
                  <DepartureStatusBadge status={s.status} highlight />
                </div>
                <div className="space-y-1">
                  <div className="flex items-center justify-between text-xs">
                    <span className="font-medium text-slate-700 dark:text-slate-200" data-testid="widget-seats">{`${n}/${occupancy.seats} pax`}</span>
                    <span className="tabular-nums text-slate-500 dark:text-slate-400">{occupancy.percent}%</span>
                  </div>
                  <OccupancyBar percent={occupancy.percent} full={occupancy.full} />
                </div>
                {missingPax || noHotel ? (
                  <div className="flex flex-wrap gap-1.5">
                    {missingPax && (
                      <span className={warningChip}>
                        Faltan pax registrados
                      </span>
                    )}
                    {noHotel && (
                      <span className={warningChip}>
                        Sin hotel de recojo
                      </span>
                    )}
                  </div>
                ) : null}
                <div className="flex flex-wrap gap-1.5" role="group" aria-label="Checklist">
                  {CHECKLIST_ITEMS.map((item) => {
                    const done = isChecked(s, item.key);
                    return (
                      <button
                        key={item.key}
                        type="button"
                        aria-pressed={done}
                        data-checklist={item.key}
                        onClick={() => onToggleChecklist(s.id, item.key, !done)}
                        className={`${chipBase} ${
                          done
                            ? "bg-emerald-700 text-white hover:bg-emerald-800 dark:bg-emerald-500 dark:text-emerald-950 dark:hover:bg-emerald-400"
                            : "border border-slate-200 bg-white text-slate-600 hover:border-emerald-400 hover:text-emerald-700 dark:border-slate-700 dark:bg-slate-800 dark:text-slate-300 dark:hover:border-emerald-400/60 dark:hover:text-emerald-200"
                        }`}
                      >
                        {(done ? "✓ " : "") + item.chip}
                      </button>
                    );
                  })}
                </div>
                <div className="flex flex-wrap gap-2">
                  <SmallButton onClick={() => onCopyLink(s)} icon={<Link2 className="h-3.5 w-3.5" aria-hidden="true" />}>
                    Link pasajero
                  </SmallButton>
                  {onManifest && (
                    <SmallButton data-warm="pdf" onClick={() => onManifest(s)} icon={<FileDown className="h-3.5 w-3.5" aria-hidden="true" />}>
                      PDF lista pax
                    </SmallButton>
                  )}
                </div>
              </article>
            );
          })}
        </div>
      )}
    </section>
  );
});

/**
 * The widget's link and checklist callbacks for the screens that show it. They stay the same
 * from one display to the next (the application hands new update functions whenever a filter
 * changes), so the memoised widget is not drawn again for nothing.
 */
export function useDepartureWidgetActions(): {
  copyLink: (salida: SalidaRecord) => void;
  toggle: (salidaId: string, key: SalidaChecklistKey, value: boolean) => void;
} {
  const crm = useCrm();
  const paths = useRef(crm);
  paths.current = crm;
  return useMemo(
    () => ({
      copyLink: (s: SalidaRecord) => void paths.current.copyToClipboard(passengerLink(s.id), "Link pasajero copiado"),
      toggle: (salidaId: string, key: SalidaChecklistKey, value: boolean) => paths.current.applyUpdate(toggleChecklistItem(salidaId, key, value)),
    }),
    [],
  );
}
