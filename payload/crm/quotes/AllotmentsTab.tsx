// The "Cupos" tab of a trip file: supplier capacity shared by every trip, and the units held
// for this one. Administrators and operations record capacity and hold units; sellers look.
import { useMemo, useState, type FormEvent } from "react";
import type { AllotmentUnit, LeadRecord } from "../core";
import { formatDate, isBooked } from "../core";
import { Button, useCrm } from "../core/app";
import { ALLOTMENT_LIMITS, ALLOTMENT_UNITS, allotmentMatches, initialUnits, lastTripDay, withinTripDates } from "./allotments";
import { Card, Field, fieldClass } from "./quoteUi";
import { tripFileExtras, type AllotmentShare } from "./tripFileExtras";
import type { TripTabProps } from "./tripTabProps";
import { runsTripOperations } from "./tripRoles";

export const ALLOTMENT_TEXTS = {
  note: "Disponibilidad compartida entre expedientes. Operaciones y Gerencia asignan unidades a reservas confirmadas. La confirmación del proveedor se registra por separado en Servicios.",
  release: "¿Liberar los cupos internos de este viaje?",
  outside: "Fuera de las fechas de esta reserva.",
  empty: "Sin disponibilidad registrada para esta búsqueda.",
} as const;

export function AllotmentsTab({ lead, role, today, send }: TripTabProps) {
  const { snapshot } = useCrm();
  const editor = runsTripOperations(role);
  const slots = useMemo(() => tripFileExtras(snapshot, lead, role, today).slots, [snapshot, lead, role, today]);
  const lastDay = useMemo(() => lastTripDay(snapshot, lead), [snapshot, lead]);
  const [formOpen, setFormOpen] = useState(false);
  const [filter, setFilter] = useState("");
  const shown = slots.filter((s) => allotmentMatches(s, filter));

  return (
    <Card
      title="Proveedores y cupos"
      aside={
        editor && (
          <Button variant={formOpen ? "secondary" : "primary"} onClick={() => setFormOpen(!formOpen)}>
            {formOpen ? "Cancelar" : "Nuevo cupo"}
          </Button>
        )
      }
    >
      <p className="-mt-1 text-sm text-slate-600 dark:text-slate-400">{ALLOTMENT_TEXTS.note}</p>
      {editor && formOpen && (
        <StockForm
          lead={lead}
          today={today}
          send={send}
          onSaved={() => {
            setFormOpen(false);
            setFilter("");
          }}
        />
      )}
      <div className="mt-4 max-w-sm">
        <Field id="allotment-filter" label="Filtrar cupos">
          <input id="allotment-filter" type="search" value={filter} onChange={(e) => setFilter(e.target.value)} placeholder="Proveedor, ruta o fecha" className={fieldClass} />
        </Field>
      </div>
      {shown.length === 0 ? (
        <p className="mt-4 rounded-xl border border-dashed border-slate-300 p-5 text-center text-sm text-slate-600 dark:border-slate-700 dark:text-slate-400">{ALLOTMENT_TEXTS.empty}</p>
      ) : (
        <ul className="mt-4 grid gap-3 sm:grid-cols-2">
          {shown.map((slot) => (
            <li key={slot.id}>
              <AllotmentCard key={`${slot.id}|${slot.rev}`} slot={slot} lead={lead} editor={editor} lastDay={lastDay} today={today} send={send} />
            </li>
          ))}
        </ul>
      )}
    </Card>
  );
}

function StockForm({ lead, today, send, onSaved }: Pick<TripTabProps, "lead" | "today" | "send"> & { onSaved: () => void }) {
  const [fields, setFields] = useState({
    provider: "",
    service: "",
    date: lead.travelDate && lead.travelDate > today ? lead.travelDate : today,
    unit: "Asientos" as AllotmentUnit,
    capacity: "",
    contact: "",
  });
  const set = (key: keyof typeof fields) => (e: { target: { value: string } }) => setFields({ ...fields, [key]: e.target.value });

  function submit(e: FormEvent) {
    e.preventDefault();
    const capacity = fields.capacity.trim() === "" ? Number.NaN : Number(fields.capacity);
    const failure = send({ kind: "stock", stock: { provider: fields.provider, service: fields.service, contact: fields.contact, date: fields.date, unit: fields.unit, capacity } });
    if (failure === null) onSaved();
  }

  return (
    <form onSubmit={submit} noValidate aria-label="Nuevo cupo" className="mt-4 grid gap-3 rounded-lg border border-slate-200 p-3 sm:grid-cols-3 dark:border-slate-700">
      <Field id="stock-provider" label="Proveedor">
        <input id="stock-provider" required maxLength={ALLOTMENT_LIMITS.provider} value={fields.provider} onChange={set("provider")} className={fieldClass} />
      </Field>
      <Field id="stock-service" label="Servicio o ruta">
        <input id="stock-service" required maxLength={ALLOTMENT_LIMITS.service} value={fields.service} onChange={set("service")} className={fieldClass} />
      </Field>
      <Field id="stock-date" label="Fecha">
        <input id="stock-date" type="date" required min={today} value={fields.date} onChange={set("date")} className={fieldClass} />
      </Field>
      <Field id="stock-unit" label="Unidad">
        <select id="stock-unit" value={fields.unit} onChange={set("unit")} className={fieldClass}>
          {ALLOTMENT_UNITS.map((u) => (
            <option key={u} value={u}>
              {u}
            </option>
          ))}
        </select>
      </Field>
      <Field id="stock-capacity" label="Capacidad">
        <input id="stock-capacity" type="number" inputMode="numeric" required min={1} max={ALLOTMENT_LIMITS.capacity} step={1} value={fields.capacity} onChange={set("capacity")} className={fieldClass} />
      </Field>
      <Field id="stock-contact" label="Contacto">
        <input id="stock-contact" maxLength={ALLOTMENT_LIMITS.contact} value={fields.contact} onChange={set("contact")} className={fieldClass} />
      </Field>
      <div className="flex justify-end sm:col-span-3">
        <Button type="submit">Guardar disponibilidad</Button>
      </div>
    </form>
  );
}

function AllotmentCard({
  slot,
  lead,
  editor,
  lastDay,
  today,
  send,
}: {
  slot: AllotmentShare;
  lead: LeadRecord;
  editor: boolean;
  lastDay: string | undefined;
  today: string;
  send: TripTabProps["send"];
}) {
  const most = slot.left + slot.mine;
  const [units, setUnits] = useState(String(initialUnits(slot, lead)));
  const manage = editor && isBooked(lead);
  const inside = withinTripDates(slot.date, lead, lastDay, today);
  const wanted = Number(units);
  const valid = units.trim() !== "" && Number.isInteger(wanted) && wanted >= 1 && wanted <= most;
  const fieldId = `allotment-units-${slot.id}`;

  return (
    <article className="h-full rounded-lg border border-slate-200 p-3 dark:border-slate-700" data-allotment={slot.id}>
      <div className="flex flex-wrap items-start justify-between gap-2">
        <div className="min-w-0">
          <h3 className="break-words text-sm font-semibold text-slate-900 dark:text-white">{`${slot.provider} · ${formatDate(slot.date)}`}</h3>
          <p className="break-words text-sm text-slate-700 dark:text-slate-300">{slot.service}</p>
          {slot.contact && <p className="break-words text-xs text-slate-600 dark:text-slate-400">{slot.contact}</p>}
        </div>
        <span className="shrink-0 text-right">
          <span
            className={`block rounded-full px-2 py-0.5 text-xs font-semibold ${
              slot.left > 0 ? "bg-emerald-100 text-emerald-900 dark:bg-emerald-500/15 dark:text-emerald-200" : "bg-slate-200 text-slate-800 dark:bg-slate-700 dark:text-slate-100"
            }`}
          >{`${slot.left} de ${slot.capacity} libres`}</span>
          <span className="mt-0.5 block text-xs text-slate-600 dark:text-slate-400">{slot.unit}</span>
        </span>
      </div>
      {slot.mine > 0 && <p className="mt-2 text-sm font-medium text-indigo-800 dark:text-indigo-300">{`Asignados al viaje · ${slot.mine}`}</p>}
      {manage && !inside && <p className="mt-2 text-xs text-slate-600 dark:text-slate-400">{ALLOTMENT_TEXTS.outside}</p>}
      {manage && (
        <div className="mt-3 flex flex-wrap items-end gap-2">
          {inside && most > 0 && (
            <>
              <Field id={fieldId} label="Cantidad de cupos">
                <input id={fieldId} type="number" inputMode="numeric" min={1} max={most} step={1} value={units} onChange={(e) => setUnits(e.target.value)} className={`${fieldClass} w-24`} />
              </Field>
              <Button disabled={!valid || wanted === slot.mine} onClick={() => send({ kind: "allocate", id: slot.id, units: wanted, rev: slot.rev })}>
                {slot.mine > 0 ? "Actualizar asignación" : "Asignar al viaje"}
              </Button>
            </>
          )}
          {slot.mine > 0 && (
            <Button variant="secondary" onClick={() => window.confirm(ALLOTMENT_TEXTS.release) && send({ kind: "allocate", id: slot.id, units: 0, rev: slot.rev })}>
              Liberar cupos
            </Button>
          )}
        </div>
      )}
    </article>
  );
}
