// The plan's download buttons: the shown version as a quote with prices, or as an itinerary.
// The PDF writer starts loading as soon as the pointer or the focus reaches a button.
import { useState } from "react";
import { FileDown } from "lucide-react";
import { Button } from "../core/app";
import { AGENCY_NAME, type QuoteDocumentKind } from "./documentTexts";
import { saveQuotePdf, type DocumentLead } from "./quotePdf";
import type { QuoteVersion } from "./types";

export const PDF_NOT_SAVED = "No se pudo guardar el PDF. Verifica el destino e inténtalo de nuevo.";

export interface PlanPdfButtonsProps {
  lead: DocumentLead;
  version: QuoteVersion;
  /** 0 for the default draft of a booked lead without versions. */
  versionNumber: number;
  /** "Cotización PDF": versions exist and the user is not operations. */
  quote: boolean;
  /** "Itinerario PDF": a version exists or the lead is booked. */
  itinerary: boolean;
  report: (text: string, ok: boolean) => void;
}

export function PlanPdfButtons({ lead, version, versionNumber, quote, itinerary, report }: PlanPdfButtonsProps) {
  const [busy, setBusy] = useState<QuoteDocumentKind | null>(null);

  async function save(kind: QuoteDocumentKind) {
    setBusy(kind);
    try {
      await saveQuotePdf(AGENCY_NAME, lead, version, versionNumber, kind);
    } catch {
      report(PDF_NOT_SAVED, false);
    } finally {
      setBusy(null);
    }
  }

  const button = (kind: QuoteDocumentKind, label: string) => (
    <Button variant="secondary" data-warm="pdf" disabled={busy !== null} aria-busy={busy === kind || undefined} onClick={() => void save(kind)}>
      <FileDown className="h-4 w-4" aria-hidden="true" />
      {label}
    </Button>
  );
  return (
    <>
      {quote && button("Cotización", "Cotización PDF")}
      {itinerary && button("Itinerario", "Itinerario PDF")}
    </>
  );
}
