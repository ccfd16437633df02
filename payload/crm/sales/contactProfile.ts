// Rules of the contact profile: tags, the interaction history and how a profile is saved.
import type { InteractionType, LeadRecord } from "../core";
import { newId, now as clockNow } from "../core";

/** Interaction types in the order of the type choice, with their labels. */
export const interactionTypes: readonly { type: InteractionType; label: string }[] = [
  { type: "llamada", label: "Llamada" },
  { type: "whatsapp", label: "WhatsApp" },
  { type: "email", label: "Email" },
  { type: "cotizacion", label: "Cotización enviada" },
  { type: "nota", label: "Nota" },
];

/** Label of an interaction type; an unknown type (imported data) shows as stored. */
export function interactionLabel(type: string): string {
  return interactionTypes.find((t) => t.type === type)?.label ?? (type || "Nota");
}

/** The tags with `text` added: trimmed, not empty, not already present (exact comparison). */
export function addTag(tags: readonly string[], text: string): string[] {
  const tag = text.trim();
  if (!tag || tags.includes(tag)) return [...tags];
  return [...tags, tag];
}

export function removeTag(tags: readonly string[], tag: string): string[] {
  return tags.filter((t) => t !== tag);
}

/** The lead with a registered interaction first in its history; unchanged for a blank text. */
export function registerInteraction(
  lead: LeadRecord,
  type: InteractionType,
  text: string,
  author: string,
  now: Date = clockNow(),
): LeadRecord {
  const notes = text.trim();
  if (!notes) return lead;
  const at = now.toISOString();
  return {
    ...lead,
    lastContact: at,
    interactions: [{ id: newId(), type, date: at, notes, createdBy: author }, ...(lead.interactions ?? [])],
  };
}

/**
 * Which path saves an edited profile: the lead-card path when the save must sync at once or the
 * stage changed (so booked moves reach the trip file), else the standard form path.
 */
export function profileSavePath(stored: LeadRecord | undefined, edited: LeadRecord, immediateSync: boolean): "updateLead" | "applyUpdate" {
  if (immediateSync || (stored !== undefined && stored.stage !== edited.stage)) return "updateLead";
  return "applyUpdate";
}

/** Date and time of a history entry in Peruvian Spanish (Lima time); an unreadable date as stored. */
export function interactionWhen(date: string | undefined): string {
  if (typeof date !== "string" || date === "") return "Sin fecha";
  const d = new Date(date);
  if (!Number.isFinite(d.getTime())) return date;
  return d.toLocaleString("es-PE", {
    timeZone: "America/Lima",
    day: "2-digit",
    month: "2-digit",
    year: "numeric",
    hour: "2-digit",
    minute: "2-digit",
  });
}
