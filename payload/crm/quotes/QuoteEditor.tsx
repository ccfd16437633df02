// The quote editor: works on a draft copy of a version; every change replaces the draft.
import { Plus, Trash2 } from "lucide-react";
import type { Currency, TourRecord } from "../core";
import { addDays, formatDate, formatMoneyCents } from "../core";
import { Button } from "../core/app";
import { MoneyInput } from "./MoneyInput";
import { QuoteAssistant } from "./QuoteAssistant";
import { applyProgramToQuote } from "./quoteDraft";
import {
  QUOTE_QUESTIONS,
  addDayItem,
  addServiceItem,
  hasItemContent,
  hasPricedItem,
  itemAmountLabel,
  programPickError,
  travellersLabel,
  withItemStartDay,
  withQuoteCurrency,
  withQuoteStart,
} from "./quoteEditing";
import { QUOTE_LIMITS } from "./quoteValidation";
import { QUOTE_ITEM_KINDS, quoteEndDate, quoteTotalCents } from "./quoteValues";
import { Card, Field, fieldClass } from "./quoteUi";
import type { QuoteItem, QuoteVersion } from "./types";
import { MAX_TRIP_DAYS } from "./catalog";

/** A typed whole number, or NaN for an empty or unreadable field (the checks refuse it). */
function wholeNumber(text: string): number {
  return text.trim() === "" ? NaN : Number(text);
}

function numberText(n: number): string {
  return Number.isFinite(n) ? String(n) : "";
}

interface EditorProps {
  draft: QuoteVersion;
  onChange: (draft: QuoteVersion) => void;
  /** Active catalog programs. */
  programs: readonly TourRecord[];
  today: string;
  onCancel: () => void;
  onSave: () => void;
}

export function QuoteEditor({ draft, onChange, programs, today, onCancel, onSave }: EditorProps) {
  const set = (fields: Partial<QuoteVersion>) => onChange({ ...draft, ...fields });
  const setItem = (index: number, item: QuoteItem) => onChange({ ...draft, items: draft.items.map((it, i) => (i === index ? item : it)) });
  const total = quoteTotalCents(draft);

  function pickProgram(id: string) {
    const program = programs.find((p) => p.id === id);
    if (!program) return;
    const refusal = programPickError(program, draft.currency);
    if (refusal) {
      window.alert(refusal);
      return;
    }
    if (hasItemContent(draft) && !window.confirm(QUOTE_QUESTIONS.replaceWithProgram)) return;
    onChange(applyProgramToQuote(draft, program));
  }

  function changeCurrency(currency: Currency) {
    if (currency === draft.currency) return;
    if (hasPricedItem(draft) && !window.confirm(QUOTE_QUESTIONS.changeCurrency)) return;
    onChange(withQuoteCurrency(draft, currency));
  }

  return (
    <div className="space-y-4" data-testid="quote-editor">
      {programs.length > 0 && <QuoteAssistant draft={draft} programs={programs} onUse={onChange} />}

      <Card title="Plan personalizado">
        {programs.length > 0 && (
          <Field id="quote-program" label="Usar programa del catálogo" className="mb-4">
            <select id="quote-program" value="" onChange={(e) => pickProgram(e.target.value)} className={fieldClass}>
              <option value="">Usar catálogo…</option>
              {programs.map((p) => (
                <option key={p.id} value={p.id}>
                  {p.name}
                </option>
              ))}
            </select>
          </Field>
        )}
        <div className="grid grid-cols-2 gap-3 lg:grid-cols-6">
          <Field id="quote-title" label="Destino o ruta" className="col-span-2 lg:col-span-3">
            <input
              id="quote-title"
              maxLength={QUOTE_LIMITS.title}
              placeholder="Cusco y Valle Sagrado"
              value={draft.title}
              onChange={(e) => set({ title: e.target.value })}
              className={fieldClass}
            />
          </Field>
          <Field id="quote-people" label="Viajeros">
            <input
              id="quote-people"
              type="number"
              min={1}
              max={QUOTE_LIMITS.people}
              value={numberText(draft.people)}
              onChange={(e) => set({ people: wholeNumber(e.target.value) })}
              className={fieldClass}
            />
          </Field>
          <Field id="quote-currency" label="Moneda" className="lg:col-span-2">
            <select id="quote-currency" value={draft.currency} onChange={(e) => changeCurrency(e.target.value as Currency)} className={fieldClass}>
              <option value="PEN">Soles</option>
              <option value="USD">Dólares</option>
            </select>
          </Field>
          <Field id="quote-start" label="Inicio del viaje" className="lg:col-span-3">
            <input id="quote-start" type="date" min={today} value={draft.start} onChange={(e) => onChange(withQuoteStart(draft, e.target.value))} className={fieldClass} />
          </Field>
          <Field id="quote-valid" label="Oferta válida hasta" className="lg:col-span-3">
            <input
              id="quote-valid"
              type="date"
              min={today}
              max={draft.start || undefined}
              value={draft.valid}
              onChange={(e) => set({ valid: e.target.value })}
              className={fieldClass}
            />
          </Field>
        </div>
      </Card>

      <Card title="Itinerario" aside={<p className="text-xs text-slate-600 dark:text-slate-400">Las actividades se ordenan por día y hora</p>}>
        <ol className="space-y-3">
          {draft.items.map((item, index) => (
            <ItemBlock
              key={index}
              item={item}
              index={index}
              draft={draft}
              removable={draft.items.length > 1}
              onChange={(next) => setItem(index, next)}
              onRemove={() => onChange({ ...draft, items: draft.items.filter((_, i) => i !== index) })}
            />
          ))}
        </ol>
        <div className="mt-3 flex flex-wrap gap-2">
          <Button variant="secondary" onClick={() => onChange(addServiceItem(draft))}>
            <Plus className="h-4 w-4" aria-hidden="true" />
            Otro servicio
          </Button>
          <Button variant="secondary" onClick={() => onChange(addDayItem(draft))}>
            <Plus className="h-4 w-4" aria-hidden="true" />
            Agregar día
          </Button>
        </div>
      </Card>

      <Card>
        <div className="grid gap-3 md:grid-cols-3">
          {(
            [
              ["includes", "Incluye"],
              ["excludes", "No incluye"],
              ["terms", "Condiciones y cambios"],
            ] as const
          ).map(([key, label]) => (
            <Field key={key} id={`quote-${key}`} label={label}>
              <textarea
                id={`quote-${key}`}
                rows={3}
                maxLength={QUOTE_LIMITS.condition}
                value={draft[key]}
                onChange={(e) => set({ [key]: e.target.value })}
                className={fieldClass}
              />
            </Field>
          ))}
        </div>
      </Card>

      <div className="flex flex-col gap-3 rounded-xl border border-indigo-200 bg-indigo-50/70 p-4 sm:flex-row sm:items-center sm:justify-between dark:border-indigo-500/30 dark:bg-indigo-500/10">
        <div data-testid="quote-summary">
          <p className="text-xs font-medium text-slate-700 dark:text-slate-300">{"Total del grupo · " + travellersLabel(draft.people)}</p>
          <p className="text-xl font-semibold tabular-nums text-slate-900 dark:text-white">{formatMoneyCents(total, draft.currency)}</p>
          {draft.start && <p className="text-xs text-slate-700 dark:text-slate-300">{"Regreso el " + formatDate(quoteEndDate(draft))}</p>}
        </div>
        <div className="flex flex-wrap gap-2">
          <Button variant="secondary" onClick={onCancel}>
            Cancelar
          </Button>
          <Button onClick={onSave}>Guardar y revisar</Button>
        </div>
      </div>
    </div>
  );
}

function ItemBlock({
  item,
  index,
  draft,
  removable,
  onChange,
  onRemove,
}: {
  item: QuoteItem;
  index: number;
  draft: QuoteVersion;
  removable: boolean;
  onChange: (item: QuoteItem) => void;
  onRemove: () => void;
}) {
  const n = index + 1;
  const id = (name: string) => `quote-item-${index}-${name}`;
  const dayKnown = Number.isInteger(item.day) && item.day >= 1;
  const heading = (dayKnown ? `Día ${item.day}` : "Día —") + (draft.start && dayKnown ? " · " + formatDate(addDays(draft.start, item.day - 1)) : "");
  return (
    <li data-testid="quote-item" className="rounded-lg border border-slate-200 p-3 dark:border-slate-700">
      <div className="mb-2 flex items-center justify-between gap-2">
        <h3 className="text-sm font-semibold text-slate-900 dark:text-white">{heading}</h3>
        <div className="flex items-center gap-2">
          <span className="text-sm font-semibold tabular-nums text-slate-800 dark:text-slate-200">{itemAmountLabel(item, draft.people, draft.currency)}</span>
          {removable && (
            <button
              type="button"
              aria-label={`Quitar servicio ${n}`}
              title={`Quitar servicio ${n}`}
              onClick={onRemove}
              className="rounded-md p-1.5 text-slate-500 hover:bg-red-50 hover:text-red-700 dark:text-slate-400 dark:hover:bg-red-950/50 dark:hover:text-red-300"
            >
              <Trash2 className="h-4 w-4" aria-hidden="true" />
            </button>
          )}
        </div>
      </div>
      <div className="grid grid-cols-2 gap-3 lg:grid-cols-6">
        <Field id={id("kind")} label="Servicio">
          <select id={id("kind")} value={item.kind} onChange={(e) => onChange({ ...item, kind: e.target.value as QuoteItem["kind"] })} className={fieldClass}>
            {QUOTE_ITEM_KINDS.map((k) => (
              <option key={k}>{k}</option>
            ))}
          </select>
        </Field>
        <Field id={id("title")} label="Nombre del servicio" className="col-span-2 max-lg:order-first lg:col-span-3">
          <input
            id={id("title")}
            maxLength={QUOTE_LIMITS.itemTitle}
            placeholder="Ej. Visita a Pisac y Ollantaytambo"
            value={item.title}
            onChange={(e) => onChange({ ...item, title: e.target.value })}
            className={fieldClass}
          />
        </Field>
        <Field id={id("time")} label="Hora local" className="lg:col-span-2">
          <input id={id("time")} type="time" value={item.time} onChange={(e) => onChange({ ...item, time: e.target.value })} className={fieldClass} />
        </Field>
        <Field id={id("day")} label="Día de inicio">
          <input
            id={id("day")}
            type="number"
            min={1}
            max={MAX_TRIP_DAYS}
            value={numberText(item.day)}
            onChange={(e) => onChange(withItemStartDay(item, wholeNumber(e.target.value)))}
            className={fieldClass}
          />
        </Field>
        <Field id={id("until")} label="Día de fin">
          <input
            id={id("until")}
            type="number"
            min={dayKnown ? item.day : 1}
            max={MAX_TRIP_DAYS}
            value={numberText(item.until)}
            onChange={(e) => onChange({ ...item, until: wholeNumber(e.target.value) })}
            className={fieldClass}
          />
        </Field>
        <Field id={id("price")} label={`Precio en ${draft.currency}`} className="lg:col-span-2">
          <MoneyInput id={id("price")} cents={item.price} onCents={(price) => onChange({ ...item, price })} />
        </Field>
        <Field id={id("rate")} label="Tarifa" className="lg:col-span-2">
          <select id={id("rate")} value={item.perPerson ? "persona" : "grupo"} onChange={(e) => onChange({ ...item, perPerson: e.target.value === "persona" })} className={fieldClass}>
            <option value="persona">Por persona</option>
            <option value="grupo">Por grupo</option>
          </select>
        </Field>
        <Field id={id("detail")} label="Detalle para el viajero" className="col-span-2 lg:col-span-6">
          <textarea
            id={id("detail")}
            rows={2}
            maxLength={QUOTE_LIMITS.itemDetail}
            placeholder="Punto de encuentro, actividades e indicaciones"
            value={item.detail}
            onChange={(e) => onChange({ ...item, detail: e.target.value })}
            className={fieldClass}
          />
        </Field>
      </div>
    </li>
  );
}
