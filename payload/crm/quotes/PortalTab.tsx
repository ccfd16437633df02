// The "Portal" tab: a local preview of what the traveller sees of a booked trip. The private
// link itself is issued by the agency's office server, which these editions do not have.
import { useCrm } from "../core/app";
import { TravellerView } from "./TravellerView";
import { travellerPortal } from "./travellerPortal";
import type { TripTabProps } from "./tripTabProps";

export function PortalTab({ lead, role, today }: TripTabProps) {
  const { snapshot } = useCrm();
  return (
    <section aria-labelledby="portal-title" className="rounded-xl border border-slate-200 bg-slate-50 p-4 shadow-sm sm:p-5 dark:border-slate-700/80 dark:bg-slate-950/40" data-testid="portal-tab">
      <div className="flex flex-wrap items-center gap-2">
        <h2 id="portal-title" className="text-base font-semibold text-slate-900 dark:text-white">
          Portal del viajero
        </h2>
        <span className="rounded-full border border-blue-200 bg-blue-50 px-2 py-0.5 text-xs font-semibold text-blue-800 dark:border-blue-400/30 dark:bg-blue-500/10 dark:text-blue-200">
          Vista previa local
        </span>
      </div>
      <p className="mt-1 text-sm text-slate-600 dark:text-slate-300">Así verá el viajero su reserva. El enlace privado se genera desde el CRM web.</p>
      <div className="mt-4">
        <TravellerView {...travellerPortal(snapshot, lead, role, today)} />
      </div>
    </section>
  );
}
