// The texts the catalog screen composes from a program and what the user
// chose: the card's excerpt, the count line, the campaign link's note, the
// combination summary and the copy results.
import type { TourRecord } from "../core";
import { fieldText } from "../core";
import type { ProgramDraft } from "./catalog";
import { durationLabel, priceLabel } from "./catalog";
import { cutText } from "./textForms";

/** Characters of the description (or itinerary) a catalog card shows. */
export const CARD_EXCERPT_LENGTH = 165;

/** A card's excerpt: the first 165 characters of the description, or of the itinerary when there is none. */
export function programExcerpt(program: Pick<TourRecord, "description" | "itineraryES">): string {
  const description = fieldText(program.description).trim();
  return cutText(description || fieldText(program.itineraryES).trim(), CARD_EXCERPT_LENGTH);
}

/** "{n} programas · Guarda el itinerario una vez para cotizar, preparar tu web y crear campañas." */
export function catalogCountLine(shown: number): string {
  return `${shown} programas · Guarda el itinerario una vez para cotizar, preparar tu web y crear campañas.`;
}

/** The program is ready for a tracked public link: active and published. */
export function isLinkable(program: Pick<TourRecord, "active" | "published">): boolean {
  return program.active === true && program.published === true;
}

/**
 * The line shown instead of the tracked link: "" when the link is shown;
 * otherwise what is missing (a campaign name, the publication, or an office web origin).
 */
export function campaignLinkNote(program: Pick<TourRecord, "active" | "published">, slug: string, webOrigin: string, link: string): string {
  if (isLinkable(program) && link) return "";
  if (!slug) return "Dale un nombre a la campaña.";
  if (webOrigin) return "Publica primero el programa para generar un enlace.";
  return "Vista de prueba. El enlace con seguimiento se genera en la oficina web.";
}

/** Summary of a combination before it is used: the days, the price and what is summed. */
export function combinationSummary(combined: ProgramDraft): string {
  return (
    durationLabel(combined.durationDays) +
    " · " +
    priceLabel(combined) +
    " por persona. Solo se suman las monedas con tarifa en todos los tours. Revisa lo que incluye cada uno."
  );
}

/** Label of a program in the combination list: its name and its duration. */
export function combinationChoiceLabel(program: Pick<TourRecord, "name" | "durationDays">): string {
  return fieldText(program.name) + " · " + durationLabel(program.durationDays);
}

export const COPY_DONE = "Copiado.";
export const COPY_REFUSED = "Selecciona el texto y usa Copiar en el menú del dispositivo.";
export const SAVE_FAILED = "No se pudo guardar.";
export const BACK_TO_CATALOG_QUESTION = "¿Volver al catálogo sin guardar los cambios?";
export const DELETE_PROGRAM_QUESTION = "¿Eliminar este tour del catálogo?";
