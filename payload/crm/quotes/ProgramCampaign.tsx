// "Web y campaña": the traveller's view of a program, the campaign text for a channel, the
// tracked link when the program can have one, the demo's enquiry simulation and the counts.
import { useId, useState } from "react";
import { ArrowLeft, Copy, ExternalLink, FlaskConical, Megaphone } from "lucide-react";
import type { TourRecord } from "../core";
import type { CampaignMetric } from "./campaign";
import { campaignMetricLine, campaignSlug, ChannelTable, DEFAULT_CHANNEL, programShareText, trackedProgramLink } from "./campaign";
import { campaignLinkNote, isLinkable } from "./catalogNotices";
import { ProgramPreview } from "./ProgramPreview";
import { Button } from "../core/app";
import { ChoiceSelect, FieldLabel, Panel, SmallButton, TextArea, inputClass } from "./catalogUi";

interface ProgramCampaignProps {
  program: TourRecord;
  isAdmin: boolean;
  isDemo: boolean;
  webOrigin: string;
  /** The campaign groups of this program (administrators; empty otherwise). */
  metrics: readonly CampaignMetric[];
  onBack: () => void;
  /** Copies a text and reports the result in the notice line. */
  onCopy: (text: string) => void;
  /** Demo edition: a web enquiry as this campaign would bring it. */
  onSimulate?: (program: TourRecord, channelKey: string, slug: string) => void;
}

export function ProgramCampaign({ program, isAdmin, isDemo, webOrigin, metrics, onBack, onCopy, onSimulate }: ProgramCampaignProps) {
  const [channel, setChannel] = useState<string>(DEFAULT_CHANNEL);
  const [campaign, setCampaign] = useState(() => campaignSlug(program.name));
  const ids = useId();
  const slug = campaignSlug(campaign);
  const link = isLinkable(program) ? trackedProgramLink(webOrigin, program.id, channel, campaign) : "";
  const note = campaignLinkNote(program, slug, webOrigin, link);
  const text = programShareText(program, channel, link);

  return (
    <div className="space-y-5" data-testid="program-campaign">
      <div className="flex flex-wrap items-center gap-3">
        <Button variant="secondary" onClick={onBack} className="px-3 py-2">
          <ArrowLeft className="h-4 w-4" aria-hidden="true" />
          Catálogo
        </Button>
        <h1 className="min-w-0 break-words text-2xl font-semibold tracking-tight text-slate-900 dark:text-white">Web y campaña</h1>
      </div>

      <div className="grid gap-5 lg:grid-cols-[minmax(0,24rem)_minmax(0,1fr)] lg:items-start">
        <ProgramPreview program={program} />

        <div className="min-w-0 space-y-5">
          <Panel>
            <h2 className="flex items-center gap-2 text-base font-semibold text-slate-900 dark:text-white">
              <Megaphone className="h-4 w-4 text-indigo-600 dark:text-indigo-300" aria-hidden="true" />
              Preparar campaña
            </h2>
            <div className="mt-4 grid gap-4 sm:grid-cols-2">
              <div>
                <FieldLabel htmlFor={ids + "canal"}>Canal</FieldLabel>
                <ChoiceSelect id={ids + "canal"} value={channel} onChange={(e) => setChannel(e.target.value)} options={ChannelTable.map((c) => ({ value: c.key, label: c.label }))} />
              </div>
              <div>
                <FieldLabel htmlFor={ids + "campana"}>Campaña</FieldLabel>
                <input id={ids + "campana"} className={inputClass} maxLength={80} placeholder="Ej. verano-cusco" value={campaign} onChange={(e) => setCampaign(e.target.value)} />
              </div>
            </div>

            <div className="mt-4">
              {note ? (
                <p className="rounded-lg bg-slate-50 px-3 py-2 text-sm text-slate-600 dark:bg-slate-800/60 dark:text-slate-300" data-testid="campaign-link-note">
                  {note}
                </p>
              ) : (
                <div className="space-y-2">
                  <FieldLabel htmlFor={ids + "enlace"}>Enlace con seguimiento</FieldLabel>
                  <input id={ids + "enlace"} readOnly className={`${inputClass} font-mono text-xs`} value={link} />
                  <div className="flex flex-wrap gap-2">
                    <SmallButton onClick={() => onCopy(link)} icon={<Copy className="h-3.5 w-3.5" aria-hidden="true" />}>
                      Copiar enlace
                    </SmallButton>
                    <a
                      href={link}
                      target="_blank"
                      rel="noopener noreferrer"
                      className="inline-flex items-center gap-1.5 rounded-lg border border-slate-200 px-2.5 py-1.5 text-xs font-semibold text-slate-700 hover:bg-slate-50 dark:border-slate-700 dark:text-slate-200 dark:hover:bg-slate-800"
                    >
                      <ExternalLink className="h-3.5 w-3.5" aria-hidden="true" />
                      Ver página web
                    </a>
                  </div>
                </div>
              )}
            </div>

            <div className="mt-4">
              <FieldLabel htmlFor={ids + "texto"}>Texto sugerido</FieldLabel>
              <TextArea id={ids + "texto"} readOnly rows={7} value={text} />
              <div className="mt-2 flex flex-wrap items-center gap-2">
                <SmallButton onClick={() => onCopy(text)} icon={<Copy className="h-3.5 w-3.5" aria-hidden="true" />}>
                  Copiar texto
                </SmallButton>
                {isDemo && program.active && onSimulate && (
                  <SmallButton tone="violet" disabled={!slug} onClick={() => onSimulate(program, channel, slug)} icon={<FlaskConical className="h-3.5 w-3.5" aria-hidden="true" />}>
                    Simular consulta web
                  </SmallButton>
                )}
              </div>
            </div>
            <p className="mt-4 text-xs text-slate-500 dark:text-slate-400">El anuncio queda preparado para revisar. No se envían mensajes ni se contrata publicidad.</p>
          </Panel>

          {isAdmin && (
            <Panel data-testid="campaign-metrics">
              <h2 className="text-base font-semibold text-slate-900 dark:text-white">Consultas y reservas por campaña</h2>
              {metrics.length === 0 ? (
                <p className="mt-2 text-sm text-slate-600 dark:text-slate-400">Todavía no hay consultas atribuidas a este programa.</p>
              ) : (
                <ul className="mt-3 divide-y divide-slate-100 dark:divide-slate-800">
                  {metrics.map((m) => (
                    <li key={`${m.source}|${m.tag}`} className="flex flex-wrap items-baseline justify-between gap-x-4 gap-y-1 py-2 text-sm">
                      <span className="font-medium text-slate-800 dark:text-slate-100">{`${m.tag} · ${m.source}`}</span>
                      <span className="tabular-nums text-slate-600 dark:text-slate-400">{campaignMetricLine(m)}</span>
                    </li>
                  ))}
                </ul>
              )}
            </Panel>
          )}
        </div>
      </div>
    </div>
  );
}
