// Hands a link to the device: WhatsApp, e-mail or an outside service, in a window of its own
// that knows nothing of the CRM page (no opener, no referrer).

export const NO_VALID_DESTINATION = "Revisa el teléfono con código de país o el correo del cliente.";
export const LINK_NOT_OPENED = "No se pudo abrir el enlace. Revisa si el navegador bloqueó la ventana.";

/** Only links that leave for another application or site; never script or data addresses. */
const outsideLink = /^(https?:\/\/|mailto:|tel:)/i;

/** Opens the link; the failure's message, or null when the link was handed over. */
export function openExternal(link: string): string | null {
  const target = typeof link === "string" ? link.trim() : "";
  if (!target || !outsideLink.test(target)) return NO_VALID_DESTINATION;
  try {
    window.open(target, "_blank", "noopener,noreferrer");
    return null;
  } catch {
    return LINK_NOT_OPENED;
  }
}
