// The trip as its traveller sees it: the booking, what is paid, the day-by-day plan with its
// itinerary PDF, and how far each service is confirmed.
import { useState } from "react";
import { CheckCircle2, Clock, FileDown } from "lucide-react";
import type { Currency, DateText } from "../core";
import { formatDate, formatMoneyCents } from "../core";
import { Button } from "../core/app";
import { itemDateLabel } from "./documentTexts";
import { travellersLabel } from "./quoteEditing";
import { saveQuotePdf } from "./quotePdf";
import { sortedItems } from "./quoteValues";
import type { TripService } from "./tripFileExtras";
import type { QuoteVersion } from "./types";

export const ITINERARY_NOT_DOWNLOADED = "No se pudo descargar el itinerario.";

export interface TravellerViewProps {
  agency: string;
  firstName: string;
  /** The trip file's reference, "V-" and eight characters. */
  reference: string;
  title: string;
  start: DateText;
  /** Last day of the trip; the start when there is none. */
  end?: DateText;
  travellers: number;
  saleCents: number;
  collectedCents: number;
  currency: Currency;
  services: readonly TripService[];
  plan?: QuoteVersion | null;
  versionNumber: number;
}

function Figure({ label, value, strong = false }: { label: string; value: string; strong?: boolean }) {
  return (
    <div className="flex min-w-0 items-baseline justify-between gap-3 rounded-lg border border-slate-200 bg-white px-3 py-2 sm:block dark:border-slate-700/80 dark:bg-slate-900">
      <dt className="text-[11px] font-semibold uppercase tracking-[0.08em] text-slate-600 dark:text-slate-400">{label}</dt>
      <dd className={`break-words text-sm font-semibold tabular-nums sm:text-base ${strong ? "text-blue-800 dark:text-blue-300" : "text-slate-900 dark:text-white"}`}>{value}</dd>
    </div>
  );
}

export function TravellerView(props: TravellerViewProps) {
  const { agency, firstName, reference, title, start, end, travellers, saleCents, collectedCents, currency, services, plan, versionNumber } = props;
  const [failure, setFailure] = useState("");
  const [busy, setBusy] = useState(false);

  async function downloadItinerary(version: QuoteVersion) {
    setBusy(true);
    setFailure("");
    try {
      const lead = { id: reference.replace(/^V-/, ""), name: firstName, stage: "reserva_confirmada" as const };
      await saveQuotePdf(agency, lead, version, versionNumber, "Itinerario");
    } catch {
      setFailure(ITINERARY_NOT_DOWNLOADED);
    } finally {
      setBusy(false);
    }
  }

  const conditions = plan
    ? ([
        ["Incluye", plan.includes],
        ["No incluye", plan.excludes],
      ] as const).filter(([, text]) => text.trim() !== "")
    : [];

  return (
    <div className="space-y-4" data-testid="traveller-view">
      <div className="rounded-xl bg-[#112b4b] px-4 py-5 text-white shadow-sm sm:px-6">
        <div className="flex flex-wrap items-center justify-between gap-2 text-xs font-semibold uppercase tracking-[0.12em] text-blue-100">
          <span>{agency}</span>
          <span className="tabular-nums">{reference}</span>
        </div>
        <p className="mt-3 text-sm text-blue-100">{`Hola, ${firstName}`}</p>
        <h3 className="mt-0.5 text-xl font-semibold sm:text-2xl">{title}</h3>
        <p className="mt-1 text-sm text-blue-50">
          {`${formatDate(start)} al ${formatDate(end || start)}`}
          <span aria-hidden="true"> · </span>
          {travellersLabel(travellers)}
        </p>
      </div>

      <dl className="grid gap-2 sm:grid-cols-3">
        <Figure label="Total del viaje" value={formatMoneyCents(saleCents, currency)} />
        <Figure label="Abonos" value={formatMoneyCents(collectedCents, currency)} />
        <Figure label="Saldo" value={formatMoneyCents(saleCents - collectedCents, currency)} strong />
      </dl>

      {plan && (
        <section className="rounded-xl border border-slate-200 bg-white p-4 shadow-sm sm:p-5 dark:border-slate-700/80 dark:bg-slate-900" aria-labelledby="traveller-plan">
          <div className="flex flex-wrap items-center justify-between gap-2">
            <h3 id="traveller-plan" className="text-base font-semibold text-slate-900 dark:text-white">
              Tu itinerario
            </h3>
            <Button variant="secondary" data-warm="pdf" disabled={busy} onClick={() => void downloadItinerary(plan)}>
              <FileDown className="h-4 w-4" aria-hidden="true" />
              Itinerario PDF
            </Button>
          </div>
          {failure && (
            <p role="alert" className="mt-2 rounded-lg border border-red-300 bg-red-50 px-3 py-2 text-sm text-red-900 dark:border-red-500/40 dark:bg-red-500/10 dark:text-red-200">
              {failure}
            </p>
          )}
          <ol className="mt-3 divide-y divide-slate-100 dark:divide-slate-800">
            {sortedItems(plan).map((item, i) => (
              <li key={i} className="py-2.5">
                <p className="text-xs font-semibold text-blue-800 dark:text-blue-300">{`Día ${item.day} · ${itemDateLabel(plan, item)}`}</p>
                <p className="font-medium text-slate-900 dark:text-slate-100">{item.title}</p>
                {item.detail && <p className="whitespace-pre-line text-sm text-slate-600 dark:text-slate-300">{item.detail}</p>}
              </li>
            ))}
          </ol>
          {conditions.length > 0 && (
            <dl className="mt-2 grid gap-3 border-t border-slate-100 pt-3 text-sm sm:grid-cols-2 dark:border-slate-800">
              {conditions.map(([label, text]) => (
                <div key={label}>
                  <dt className="text-xs font-semibold text-slate-700 dark:text-slate-300">{label}</dt>
                  <dd className="whitespace-pre-line text-slate-600 dark:text-slate-300">{text}</dd>
                </div>
              ))}
            </dl>
          )}
        </section>
      )}

      <section className="rounded-xl border border-slate-200 bg-white p-4 shadow-sm sm:p-5 dark:border-slate-700/80 dark:bg-slate-900" aria-labelledby="traveller-services">
        <h3 id="traveller-services" className="text-base font-semibold text-slate-900 dark:text-white">
          Estado de los servicios
        </h3>
        {services.length === 0 ? (
          <p className="mt-2 text-sm text-slate-600 dark:text-slate-300">Tu agencia está preparando los detalles del viaje.</p>
        ) : (
          <ul className="mt-2 divide-y divide-slate-100 dark:divide-slate-800">
            {services.map((service, i) => {
              const confirmed = service.estado === "Confirmado";
              return (
                <li key={i} className="flex items-start justify-between gap-3 py-2">
                  <div className="min-w-0">
                    <p className="font-medium text-slate-900 dark:text-slate-100">{service.detalle}</p>
                    <p className="text-xs text-slate-600 dark:text-slate-400">{formatDate(service.inicio)}</p>
                  </div>
                  <span
                    className={`inline-flex shrink-0 items-center gap-1 rounded-full px-2 py-0.5 text-xs font-semibold ${
                      confirmed
                        ? "bg-emerald-50 text-emerald-800 dark:bg-emerald-500/15 dark:text-emerald-200"
                        : "bg-amber-50 text-amber-900 dark:bg-amber-500/15 dark:text-amber-200"
                    }`}
                  >
                    {confirmed ? <CheckCircle2 className="h-3.5 w-3.5" aria-hidden="true" /> : <Clock className="h-3.5 w-3.5" aria-hidden="true" />}
                    {confirmed ? "Confirmado" : "Por confirmar"}
                  </span>
                </li>
              );
            })}
          </ul>
        )}
        <p className="mt-3 border-t border-slate-100 pt-3 text-xs text-slate-600 dark:border-slate-800 dark:text-slate-400">
          Si necesitas hacer cambios, contacta a tu asesor. Este resumen es informativo.
        </p>
      </section>
    </div>
  );
}
