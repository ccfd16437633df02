// Prepares a PDF of the shown version as a file, to hand to the device's share menu or to
// download. The parent gives it a new key whenever the lead or the version changes, so it
// starts afresh.
import { useState } from "react";
import { FileText, Share2, X } from "lucide-react";
import { Button, downloadBlob } from "../core/app";
import { quotePdfFileName, type QuoteDocumentKind } from "./documentTexts";
import { pdfFile } from "./pdfFiles";
import { buildQuotePdf, type DocumentLead } from "./quotePdf";
import { SHARE_MESSAGES, canShareFile, shareFile, type ShareTarget } from "./sharePdf";
import type { QuoteVersion } from "./types";

/** The temporary address of a file downloaded from the panel is released after a minute. */
const PANEL_DOWNLOAD_LIFETIME_MS = 60_000;

export interface SharePdfPanelProps {
  agency: string;
  lead: DocumentLead;
  version: QuoteVersion;
  versionNumber: number;
  /** Not for operations, and only once the trip file has versions. */
  pricesAllowed: boolean;
}

const shareTarget = (): ShareTarget | undefined => (typeof navigator === "undefined" ? undefined : (navigator as ShareTarget));

export function SharePdfPanel({ agency, lead, version, versionNumber, pricesAllowed }: SharePdfPanelProps) {
  const [open, setOpen] = useState(false);
  const [busy, setBusy] = useState(false);
  const [file, setFile] = useState<{ file: File; shareable: boolean } | null>(null);
  const [message, setMessage] = useState("");

  if (!open) {
    return (
      <Button variant="secondary" onClick={() => setOpen(true)} data-warm="pdf">
        <Share2 className="h-4 w-4" aria-hidden="true" />
        Compartir PDF
      </Button>
    );
  }

  async function prepare(kind: QuoteDocumentKind) {
    setBusy(true);
    setFile(null);
    setMessage("");
    try {
      const doc = await buildQuotePdf(agency, lead, version, versionNumber, kind);
      const prepared = pdfFile(doc, quotePdfFileName(kind, lead, versionNumber));
      const shareable = canShareFile(shareTarget(), prepared);
      setFile({ file: prepared, shareable });
      setMessage(shareable ? "" : SHARE_MESSAGES.noFiles);
    } catch {
      setMessage(SHARE_MESSAGES.buildFailed);
    } finally {
      setBusy(false);
    }
  }

  async function share(prepared: File) {
    setBusy(true);
    setMessage("");
    try {
      setMessage(await shareFile(shareTarget(), prepared));
    } finally {
      setBusy(false);
    }
  }

  function close() {
    setOpen(false);
    setFile(null);
    setMessage("");
  }

  const what = versionNumber > 0 ? `${version.title} · Versión ${versionNumber}` : `${version.title} · Reserva`;
  return (
    <section aria-label="Compartir PDF" data-testid="share-pdf" className="rounded-xl border border-slate-200 bg-white p-4 shadow-sm sm:p-5 dark:border-slate-700/80 dark:bg-slate-900">
      <div className="flex items-start justify-between gap-3">
        <div className="min-w-0">
          <h2 className="text-base font-semibold text-slate-900 dark:text-white">{`Compartir con ${lead.name}`}</h2>
          <p className="mt-0.5 text-sm text-slate-600 dark:text-slate-300">{`${what}. Elige un archivo y revisa el destinatario antes de enviar.`}</p>
        </div>
        <Button variant="ghost" onClick={close} disabled={busy} className="shrink-0 !px-2.5 !py-1.5">
          <X className="h-4 w-4" aria-hidden="true" />
          Cerrar archivos
        </Button>
      </div>
      <div className="mt-3 flex flex-wrap gap-2">
        <Button variant="secondary" disabled={busy} onClick={() => void prepare("Itinerario")} data-warm="pdf">
          Itinerario sin precios
        </Button>
        {pricesAllowed && (
          <Button variant="secondary" disabled={busy} onClick={() => void prepare("Cotización")} data-warm="pdf">
            Cotización con precios
          </Button>
        )}
      </div>
      {file && (
        <div className="mt-3 flex flex-col gap-2 rounded-lg border border-slate-200 bg-slate-50 px-3 py-2 sm:flex-row sm:items-center dark:border-slate-700 dark:bg-slate-800/60">
          <p className="flex min-w-0 flex-1 items-center gap-2">
            <FileText className="h-4 w-4 shrink-0 text-slate-600 dark:text-slate-300" aria-hidden="true" />
            <span className="min-w-0 break-all text-sm font-medium text-slate-800 dark:text-slate-100" data-testid="share-pdf-file">
              {file.file.name}
            </span>
          </p>
          <div className="flex flex-wrap gap-2">
            {file.shareable && (
              <Button disabled={busy} onClick={() => void share(file.file)}>
                Elegir aplicación
              </Button>
            )}
            <Button variant="secondary" disabled={busy} onClick={() => downloadBlob(file.file.name, file.file, PANEL_DOWNLOAD_LIFETIME_MS)}>
              Descargar
            </Button>
          </div>
        </div>
      )}
      <p role="status" className="mt-2 min-h-5 text-sm text-slate-700 dark:text-slate-300" data-testid="share-pdf-status">
        {busy ? "Preparando…" : message}
      </p>
    </section>
  );
}
