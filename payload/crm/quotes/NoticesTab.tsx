// The "Notificaciones" tab of a trip file: prepare a dated message for the traveller, deliver it
// by hand (copy it, or open it in WhatsApp or the mail program) and register the delivery.
import { useMemo, useState } from "react";
import type { LeadRecord } from "../core";
import { formatDate, isBooked, latestQuote } from "../core";
import { Button, useCrm } from "../core/app";
import { NOTICE_CHANNELS, NOTICE_KINDS, NOTICE_TEXT_MAX } from "./noticeActions";
import { balanceCents } from "./payments";
import { noticeLink, noticeText } from "./noticeTexts";
import { openExternal } from "./openExternal";
import { defaultQuoteDraft } from "./quoteDraft";
import { canQuote } from "./quoteAction";
import { Card, Field, fieldClass } from "./quoteUi";
import { isDeliverable, versionCount } from "./tripNotices";
import type { TripTabProps } from "./tripTabProps";
import type { TripNotice, TripNoticeChannel, TripNoticeKind } from "./types";

/** The agency's name as notices sign it. */
const AGENCY_NAME = "Valdoranta";
/** Links at least this long are not offered: browsers and apps cut them. */
const LINK_LIMIT = 7500;

export const DELIVERY_QUESTION = "¿Ya entregaste el mensaje al cliente? Quedará registrado como entrega manual.";

/** The kinds the form offers, in the order of the kind list; the finance role only gets the balance. */
export function noticeKindsFor(lead: LeadRecord, balance: number, finance: boolean): TripNoticeKind[] {
  const booked = isBooked(lead);
  const hasVersion = !!latestQuote(lead);
  const offered: Record<TripNoticeKind, boolean> = {
    Cotización: !finance && hasVersion && !booked,
    Itinerario: !finance && (hasVersion || booked),
    Seguimiento: !finance && !booked,
    Reserva: !finance && booked,
    Saldo: booked && balance > 0,
    Salida: !finance && booked,
    Personalizado: true,
  };
  return NOTICE_KINDS.filter((kind) => offered[kind]);
}

function presetChannel(lead: LeadRecord): TripNoticeChannel {
  if (lead.phone?.trim()) return "WhatsApp";
  if (lead.email?.trim()) return "Correo";
  return "Oficina";
}

/** What the status line says for the delivery buttons. */
function DeliveryActions({ lead, notice, report }: { lead: LeadRecord; notice: Pick<TripNotice, "kind" | "channel" | "text">; report: TripTabProps["report"] }) {
  const copy = async () => {
    try {
      await navigator.clipboard.writeText(notice.text);
      report("Texto copiado.", true);
    } catch {
      report("Selecciona el texto y cópialo manualmente.", false);
    }
  };
  const link = notice.channel === "Oficina" ? "" : noticeLink(lead, notice);
  return (
    <div className="flex flex-wrap items-center gap-2">
      <Button variant="secondary" onClick={() => void copy()}>
        Copiar
      </Button>
      {notice.channel !== "Oficina" &&
        (link && link.length < LINK_LIMIT ? (
          <Button variant="secondary" onClick={() => openExternal(link) !== null && report("Copia el mensaje y ábrelo en tu aplicación.", false)}>
            {`Abrir ${notice.channel}`}
          </Button>
        ) : (
          <p className="text-xs font-medium text-amber-800 dark:text-amber-300">
            {link ? "Mensaje largo. Copia el texto o usa el PDF." : "Falta un destino válido. Revisa los datos del cliente."}
          </p>
        ))}
    </div>
  );
}

function noticeState(lead: LeadRecord, notice: TripNotice): "Entrega registrada" | "Archivado" | "Pendiente" {
  if (notice.done) return "Entrega registrada";
  return isDeliverable(lead, notice) ? "Pendiente" : "Archivado";
}

const STATE_TONE = {
  "Entrega registrada": "bg-emerald-100 text-emerald-800 dark:bg-emerald-500/15 dark:text-emerald-300",
  Archivado: "bg-slate-100 text-slate-700 dark:bg-slate-800 dark:text-slate-300",
  Pendiente: "bg-amber-100 text-amber-900 dark:bg-amber-500/15 dark:text-amber-300",
} as const;

export function NoticesTab({ lead, role, today, send, report }: TripTabProps) {
  const { snapshot } = useCrm();
  const finance = role === "finanzas";
  const balance = balanceCents(lead, snapshot.pagos);
  const versions = versionCount(lead);
  const shown = useMemo(() => latestQuote(lead) ?? defaultQuoteDraft(lead, snapshot.tours, canQuote(role, lead), today), [lead, snapshot.tours, role, today]);
  const kinds = noticeKindsFor(lead, balance, finance);
  const textOf = (k: TripNoticeKind) => noticeText(lead, shown, k, balance, AGENCY_NAME);

  const [kind, setKind] = useState<TripNoticeKind>(kinds[0]);
  const [channel, setChannel] = useState<TripNoticeChannel>(() => presetChannel(lead));
  const [date, setDate] = useState(today);
  const [text, setText] = useState(() => textOf(kinds[0]));
  const notices = lead.trip?.notices ?? [];

  const save = () => {
    const failure = send({ kind: "notice", notice: { kind, channel, date, text, revision: versions } });
    if (failure === null) {
      setDate(today);
      setText(textOf(kind));
    }
  };

  return (
    <div className="space-y-4" data-testid="notices-tab">
      <Card title="Preparar notificación">
        <form
          className="space-y-3"
          onSubmit={(e) => {
            e.preventDefault();
            save();
          }}
        >
          <div className="grid gap-3 sm:grid-cols-3">
            <Field id="notice-kind" label="Motivo">
              <select
                id="notice-kind"
                className={fieldClass}
                value={kind}
                onChange={(e) => {
                  const next = e.target.value as TripNoticeKind;
                  setKind(next);
                  setText(textOf(next));
                }}
              >
                {kinds.map((k) => (
                  <option key={k} value={k}>
                    {k}
                  </option>
                ))}
              </select>
            </Field>
            <Field id="notice-channel" label="Canal">
              <select id="notice-channel" className={fieldClass} value={channel} onChange={(e) => setChannel(e.target.value as TripNoticeChannel)}>
                {NOTICE_CHANNELS.map((c) => (
                  <option key={c} value={c}>
                    {c}
                  </option>
                ))}
              </select>
            </Field>
            <Field id="notice-date" label="Recordarme el">
              <input id="notice-date" type="date" className={fieldClass} min={today} value={date} onChange={(e) => setDate(e.target.value)} />
            </Field>
          </div>
          <Field id="notice-text" label={`Mensaje para ${lead.name}`}>
            <textarea id="notice-text" rows={7} maxLength={NOTICE_TEXT_MAX} className={fieldClass} value={text} onChange={(e) => setText(e.target.value)} />
          </Field>
          <p className="text-xs text-slate-600 dark:text-slate-400">
            El aviso aparecerá en Mi día. Tú revisas y envías el texto. Si deseas adjuntar el PDF, descárgalo desde el plan.
          </p>
          <div className="flex flex-wrap items-center justify-between gap-2">
            <DeliveryActions lead={lead} notice={{ kind, channel, text }} report={report} />
            <Button type="submit">Guardar aviso</Button>
          </div>
        </form>
      </Card>

      {notices.length > 0 && (
        <Card title="Avisos e historial">
          <ul className="divide-y divide-slate-100 dark:divide-slate-800" data-testid="notice-list">
            {notices
              .map((notice, index) => ({ notice, index }))
              .reverse()
              .map(({ notice, index }) => {
                const state = noticeState(lead, notice);
                return (
                  <li key={index} className="space-y-2 py-3" data-notice-index={index}>
                    <div className="flex flex-wrap items-center justify-between gap-2">
                      <p className="text-sm font-semibold text-slate-900 dark:text-white">{`${notice.kind} · ${notice.channel} · ${formatDate(notice.date)}`}</p>
                      <span className={`rounded-full px-2 py-0.5 text-xs font-semibold ${STATE_TONE[state]}`}>{state}</span>
                    </div>
                    <p className="whitespace-pre-line text-sm text-slate-700 dark:text-slate-300">{notice.text}</p>
                    {state === "Pendiente" && (
                      <div className="flex flex-wrap items-center justify-between gap-2">
                        <DeliveryActions lead={lead} notice={notice} report={report} />
                        <Button onClick={() => window.confirm(DELIVERY_QUESTION) && send({ kind: "done", index })}>Registrar entrega</Button>
                      </div>
                    )}
                  </li>
                );
              })}
          </ul>
        </Card>
      )}
    </div>
  );
}
