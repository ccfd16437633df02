// The "WhatsApp" tab of a trip file: the traveller's authorisation of automatic notices, what
// has been simulated and what is scheduled, and the rules the notices follow. Nothing is sent.
import { useState } from "react";
import type { NoticeEvent, NoticeJobState } from "../core";
import { formatDate, formatMoneyCents, isBooked, latestQuote } from "../core";
import { Button, useCrm } from "../core/app";
import { balanceCents } from "./payments";
import { Card, Field, fieldClass } from "./quoteUi";
import { tripFileExtras } from "./tripFileExtras";
import type { TripTabProps } from "./tripTabProps";
import type { WhatsAppConsentSource } from "./types";
import { CONSENT_SOURCES, NOTICE_EVENT_LABELS, normaliseWhatsAppNumber } from "./whatsapp";

export const STOP_QUESTION = "¿Detener los avisos de este viaje y cancelar los pendientes?";

const EVENT_ORDER: NoticeEvent[] = ["reserva", "abono", "saldo", "salida", "seguimiento", "encuesta"];
const EVENT_TIMING: Record<NoticeEvent, string> = {
  reserva: "Al confirmar o activar",
  abono: "Al registrar un cobro",
  saldo: "3 días antes · 10 a. m.",
  salida: "1 día antes · 10 a. m.",
  seguimiento: "2 días después de entregar · 10 a. m.",
  encuesta: "Al día siguiente del cierre · 10 a. m.",
};

const STATE_TONE: Record<NoticeJobState, string> = {
  Simulado: "bg-emerald-100 text-emerald-800 dark:bg-emerald-500/15 dark:text-emerald-300",
  "Para hoy": "bg-blue-100 text-blue-800 dark:bg-blue-500/15 dark:text-blue-300",
  Programado: "bg-slate-100 text-slate-700 dark:bg-slate-800 dark:text-slate-300",
  Vencido: "bg-amber-100 text-amber-900 dark:bg-amber-500/15 dark:text-amber-300",
};

const checkClass = "mt-0.5 h-4 w-4 shrink-0 rounded border-slate-400 text-blue-600 focus:ring-blue-500 dark:border-slate-600 dark:bg-slate-900";

function Badge({ children, className }: { children: string; className: string }) {
  return <span className={`inline-flex shrink-0 items-center rounded-full px-2 py-0.5 text-xs font-semibold ${className}`}>{children}</span>;
}

export function WhatsAppTab({ lead, role, today, send }: TripTabProps) {
  const { snapshot } = useCrm();
  const extras = tripFileExtras(snapshot, lead, role, today);
  const consent = extras.subscription;
  const phone = normaliseWhatsAppNumber(lead.phone);
  const booked = isBooked(lead);
  const stopped = lead.stage === "perdido" || (lead.stage === "tour_finalizado" && !consent);
  const due = balanceCents(lead, snapshot.pagos);
  const title = latestQuote(lead)?.title || snapshot.tours.find((t) => t.id === lead.tourId)?.name || "tu viaje";

  const samples: Record<NoticeEvent, string> = {
    reserva: `Registramos tu reserva para ${title} con salida el ${formatDate(lead.travelDate)}.`,
    abono: "Te confirmaremos el importe de cada abono registrado.",
    saldo: due > 0 ? `Tu saldo pendiente es ${formatMoneyCents(due, lead.currency)}.` : "Sin saldo pendiente. Este aviso se omite.",
    salida: "Tu viaje empieza mañana. Revisa el itinerario y coordina el recojo con tu asesor.",
    seguimiento: "¿Tienes preguntas sobre la propuesta? Solo se programa si sigue vigente. Se detiene al reservar o recibir una respuesta por WhatsApp en la web.",
    encuesta: "¿Cómo fue tu viaje? Responde con un número del 1 al 5, donde 5 es excelente.",
  };

  return (
    <div className="space-y-4" data-testid="whatsapp-tab">
      <Card title="WhatsApp automático" aside={<Badge className="bg-violet-100 text-violet-800 dark:bg-violet-500/15 dark:text-violet-300">Simulación · Sin envíos</Badge>}>
        <p className="text-sm text-slate-600 dark:text-slate-400">Puedes probar el flujo en este equipo. Los envíos reales se gestionan desde el servidor de la agencia.</p>
        <div className="mt-4">
          {stopped ? (
            <p className="text-sm font-medium text-slate-800 dark:text-slate-200">La automatización está detenida para este viaje.</p>
          ) : !phone ? (
            <p className="text-sm font-medium text-amber-800 dark:text-amber-300">Completa el WhatsApp del cliente con código de país en su ficha.</p>
          ) : consent ? (
            <div className="space-y-3">
              <div>
                <p className="text-sm font-semibold text-slate-900 dark:text-white">{`+${consent.phone} · ${consent.source}`}</p>
                <p className="text-sm text-slate-600 dark:text-slate-400">
                  {`Activado el ${formatDate(consent.enabled)}` + (consent.follow && !booked ? " · Seguimiento autorizado" : "") + (consent.survey ? " · Encuesta autorizada" : "")}
                </p>
              </div>
              <div className="flex flex-wrap gap-2">
                <Button onClick={() => send({ kind: "waSimulate" })}>Simular hoy</Button>
                <Button variant="secondary" onClick={() => window.confirm(STOP_QUESTION) && send({ kind: "waStop" })}>
                  Detener avisos
                </Button>
              </div>
            </div>
          ) : (
            <ConsentForm key={lead.phone ?? ""} phone={phone} booked={booked} send={send} />
          )}
        </div>
      </Card>

      {extras.jobs.length > 0 && (
        <Card title="Historial y próximos avisos">
          <ul className="divide-y divide-slate-100 dark:divide-slate-800" data-testid="whatsapp-schedule">
            {extras.jobs.map((job) => (
              <li key={job.key} className="flex items-center justify-between gap-3 py-2.5">
                <div className="min-w-0">
                  <p className="text-sm font-medium text-slate-900 dark:text-white">{NOTICE_EVENT_LABELS[job.event]}</p>
                  <p className="text-xs text-slate-600 dark:text-slate-400">
                    {formatDate(job.date) + (job.amount !== undefined ? " · " + formatMoneyCents(job.amount, lead.currency) : "")}
                  </p>
                </div>
                <Badge className={STATE_TONE[job.state]}>{job.state}</Badge>
              </li>
            ))}
          </ul>
        </Card>
      )}

      <Card title="Reglas del viaje">
        <ul className="grid gap-3 sm:grid-cols-2">
          {EVENT_ORDER.map((event) => (
            <li key={event} className="rounded-lg border border-slate-200 p-3 dark:border-slate-700/80">
              <p className="text-sm font-semibold text-slate-900 dark:text-white">{NOTICE_EVENT_LABELS[event]}</p>
              <p className="text-xs font-medium text-blue-700 dark:text-blue-300">{EVENT_TIMING[event]}</p>
              <p className="mt-1 text-sm text-slate-600 dark:text-slate-400">{samples[event]}</p>
            </li>
          ))}
        </ul>
        <p className="mt-3 text-xs text-slate-600 dark:text-slate-400">
          Hora de Lima. Los textos son ejemplos. El cliente puede responder BAJA para detener los avisos. Los mensajes de la pestaña Notificaciones son manuales.
        </p>
      </Card>
    </div>
  );
}

function ConsentForm({ phone, booked, send }: { phone: string; booked: boolean; send: TripTabProps["send"] }) {
  const [source, setSource] = useState<WhatsAppConsentSource | "">("");
  const [agreed, setAgreed] = useState(false);
  const [follow, setFollow] = useState(false);
  const [survey, setSurvey] = useState(false);
  return (
    <form
      className="space-y-3"
      onSubmit={(e) => {
        e.preventDefault();
        if (agreed && source) send({ kind: "waConsent", source, phone, follow: !booked && follow, survey });
      }}
    >
      <p className="text-sm font-semibold text-slate-900 dark:text-white">{`+${phone}`}</p>
      <Field id="wa-source" label="Origen de la autorización" className="max-w-xs">
        <select id="wa-source" required value={source} onChange={(e) => setSource(e.target.value as WhatsAppConsentSource)} className={fieldClass}>
          <option value="">Seleccionar</option>
          {CONSENT_SOURCES.map((s) => (
            <option key={s} value={s}>
              {s}
            </option>
          ))}
        </select>
      </Field>
      <label className="flex items-start gap-2 text-sm text-slate-800 dark:text-slate-200">
        <input type="checkbox" required checked={agreed} onChange={(e) => setAgreed(e.target.checked)} className={checkClass} />
        Simular que el viajero autorizó estos avisos.
      </label>
      {!booked && (
        <label className="flex items-start gap-2 text-sm text-slate-800 dark:text-slate-200">
          <input type="checkbox" checked={follow} onChange={(e) => setFollow(e.target.checked)} className={checkClass} />
          Autorizó un seguimiento comercial por propuesta nueva entregada.
        </label>
      )}
      <label className="flex items-start gap-2 text-sm text-slate-800 dark:text-slate-200">
        <input type="checkbox" checked={survey} onChange={(e) => setSurvey(e.target.checked)} className={checkClass} />
        Autorizó la encuesta posterior al viaje.
      </label>
      <Button type="submit" disabled={!agreed || !source}>
        Activar simulación
      </Button>
    </form>
  );
}
