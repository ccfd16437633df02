// A saved version (or the default draft) as the seller and the traveller read it.
import { formatDate, formatMoneyCents } from "../core";
import { itemDateLabel, quoteDateRange } from "./documentTexts";
import { itemAmountLabel, travellersLabel } from "./quoteEditing";
import { quoteTotalCents, sortedItems } from "./quoteValues";
import type { QuoteVersion } from "./types";

export function QuotePreview({ version, number, prices }: { version: QuoteVersion; number: number; prices: boolean }) {
  const texts = [
    ["Incluye", version.includes],
    ["No incluye", version.excludes],
    ["Condiciones", version.terms],
  ].filter(([, text]) => text.trim() !== "");
  return (
    <article data-testid="quote-preview" className="rounded-xl border border-slate-200 bg-white p-4 shadow-sm sm:p-5 dark:border-slate-700/80 dark:bg-slate-900">
      <div className="flex flex-wrap items-start justify-between gap-3">
        <div className="min-w-0">
          <p className="text-[11px] font-semibold uppercase tracking-[0.12em] text-indigo-700 dark:text-indigo-300">{number > 0 ? `Propuesta · v${number}` : "Programa de viaje"}</p>
          <h2 className="mt-0.5 text-lg font-semibold text-slate-900 dark:text-white">{version.title || "Viaje a medida"}</h2>
          <p className="text-sm text-slate-600 dark:text-slate-300">{`${quoteDateRange(version)} · ${travellersLabel(version.people)}`}</p>
        </div>
        {prices && (
          <div className="sm:text-right">
            <p className="text-xs font-medium text-slate-600 dark:text-slate-400">Total del grupo</p>
            <p className="text-xl font-semibold tabular-nums text-slate-900 dark:text-white">{formatMoneyCents(quoteTotalCents(version), version.currency)}</p>
          </div>
        )}
      </div>
      <ol className="mt-4 divide-y divide-slate-100 dark:divide-slate-800">
        {sortedItems(version).map((item, i) => (
          <li key={i} className="flex flex-col gap-1 py-2.5 sm:flex-row sm:justify-between sm:gap-4">
            <div className="min-w-0">
              <p className="text-xs font-medium text-slate-600 dark:text-slate-400">
                {`Día ${item.day} · ${itemDateLabel(version, item)} · ${item.kind}`}
              </p>
              <p className="font-medium text-slate-900 dark:text-slate-100">{item.title}</p>
              {item.detail && <p className="whitespace-pre-line text-sm text-slate-600 dark:text-slate-300">{item.detail}</p>}
            </div>
            {prices && (
              <div className="shrink-0 text-sm sm:text-right">
                <p className="font-semibold tabular-nums text-slate-800 dark:text-slate-200">{itemAmountLabel(item, version.people, version.currency)}</p>
                {item.price > 0 && (
                  <p className="text-xs text-slate-600 dark:text-slate-400">
                    {item.perPerson ? `${version.people} × ${formatMoneyCents(item.price, version.currency)}` : "Por grupo"}
                  </p>
                )}
              </div>
            )}
          </li>
        ))}
      </ol>
      {texts.length > 0 && (
        <dl className="mt-3 grid gap-3 border-t border-slate-100 pt-3 text-sm md:grid-cols-3 dark:border-slate-800">
          {texts.map(([label, text]) => (
            <div key={label}>
              <dt className="text-xs font-semibold text-slate-700 dark:text-slate-300">{label}</dt>
              <dd className="whitespace-pre-line text-slate-600 dark:text-slate-300">{text}</dd>
            </div>
          ))}
        </dl>
      )}
      {prices && number > 0 && <p className="mt-3 text-xs text-slate-600 dark:text-slate-400">{`Vigencia hasta el ${formatDate(version.valid)} · Sujeto a disponibilidad`}</p>}
    </article>
  );
}
