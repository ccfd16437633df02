// The agency's own extra form fields, shown at the end of the lead, passenger, departure and
// money movement forms. Every form renders them through this one block.
import { commaParts } from "./text";
import type { CustomData, CustomFieldModule, CustomFieldRecord } from "./types";

/** The fields of one module, in stored order. */
export function customFieldsOf(fields: readonly CustomFieldRecord[] | undefined, module: CustomFieldModule): CustomFieldRecord[] {
  return (fields ?? []).filter((f) => f.module === module);
}

/** Choices of a "select" field: the option text split at commas, trimmed, empty ones dropped. */
export function selectOptions(options: string | undefined): string[] {
  return commaParts(options ?? "");
}

/** A "number" field's stored value: the number typed, 0 when empty or not a number. */
export function customNumberValue(text: string): number {
  if (text.trim() === "") return 0;
  const n = Number(text);
  return Number.isFinite(n) ? n : 0;
}

/** `custom_data` with one field's value replaced. */
export function withCustomValue(data: CustomData | undefined, fieldId: string, value: string | number | boolean): CustomData {
  return { ...(data ?? {}), [fieldId]: value };
}

const inputClass =
  "w-full rounded-lg border border-slate-300 bg-white px-3 py-2 text-sm text-slate-900 shadow-sm outline-none " +
  "focus:border-indigo-500 focus:ring-2 focus:ring-indigo-500/30 dark:border-slate-600 dark:bg-slate-800 dark:text-slate-100 dark:[color-scheme:dark]";
const labelClass = "mb-1 block text-xs font-medium text-slate-600 dark:text-slate-300";

export interface CustomFieldsProps {
  fields: readonly CustomFieldRecord[] | undefined;
  module: CustomFieldModule;
  /** The draft's `custom_data`. */
  values: CustomData | undefined;
  /** Receives the whole new `custom_data`. */
  onChange: (next: CustomData) => void;
}

/** One labelled input per field of the module, writing into the draft's `custom_data` by field id. */
export function CustomFields({ fields, module, values, onChange }: CustomFieldsProps) {
  const list = customFieldsOf(fields, module);
  if (list.length === 0) return null;
  const data = values ?? {};
  const label = (f: CustomFieldRecord) => f.label + (f.required ? " *" : "");
  return (
    <div className="grid gap-3 sm:grid-cols-2" data-testid={`custom-fields-${module}`}>
      {list.map((f) => {
        const id = `cf-${f.id}`;
        const current = data[f.id];
        if (f.type === "checkbox") {
          return (
            <label key={f.id} htmlFor={id} className="flex items-center gap-2 text-sm text-slate-700 dark:text-slate-200">
              <input
                id={id}
                type="checkbox"
                className="h-4 w-4 rounded border-slate-300 accent-indigo-600"
                checked={current === true}
                required={f.required}
                onChange={(e) => onChange(withCustomValue(data, f.id, e.target.checked))}
              />
              {label(f)}
            </label>
          );
        }
        if (f.type === "select") {
          const options = selectOptions(f.options);
          return (
            <div key={f.id}>
              <label htmlFor={id} className={labelClass}>
                {label(f)}
              </label>
              {options.length > 0 && (
                <select
                  id={id}
                  className={inputClass}
                  value={typeof current === "string" ? current : ""}
                  required={f.required}
                  onChange={(e) => onChange(withCustomValue(data, f.id, e.target.value))}
                >
                  <option value="">-- Seleccionar --</option>
                  {options.map((o) => (
                    <option key={o} value={o}>
                      {o}
                    </option>
                  ))}
                </select>
              )}
            </div>
          );
        }
        return (
          <div key={f.id}>
            <label htmlFor={id} className={labelClass}>
              {label(f)}
            </label>
            <input
              id={id}
              type={f.type === "number" ? "number" : "text"}
              className={inputClass}
              value={current === undefined || current === null ? "" : String(current)}
              required={f.required}
              onChange={(e) =>
                onChange(withCustomValue(data, f.id, f.type === "number" ? customNumberValue(e.target.value) : e.target.value))
              }
            />
          </div>
        );
      })}
    </div>
  );
}

/** The block of custom-field inputs appended at the end of a record form. */
export function renderCustomFields(
  fields: readonly CustomFieldRecord[] | undefined,
  module: CustomFieldModule,
  values: CustomData | undefined,
  onChange: (next: CustomData) => void,
) {
  return <CustomFields fields={fields} module={module} values={values} onChange={onChange} />;
}
