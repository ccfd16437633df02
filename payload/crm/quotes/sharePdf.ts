// Handing a prepared PDF to the device's share menu, and what the user is told about it.
// Sharing never registers a delivery: that is done on the trip's notices.

export const SHARE_MESSAGES = {
  noFiles: "Descarga el PDF y adjúntalo en la aplicación que prefieras.",
  buildFailed: "No se pudo preparar el archivo. Prueba el botón de descarga del plan.",
  cancelled: "Se canceló la selección.",
  unsupported: "Descarga el PDF para adjuntarlo.",
  failed: "No se pudo abrir el menú. Puedes descargar el PDF.",
  opened: "Verifica el envío en la aplicación que elegiste. La entrega sigue sin marcar.",
} as const;

/** The parts of the browser's share interface this uses. */
export interface ShareTarget {
  canShare?: (data: { files: File[] }) => boolean;
  share?: (data: { files: File[]; title?: string }) => Promise<void>;
}

/** Whether the device's share menu can take this file. */
export function canShareFile(target: ShareTarget | undefined, file: File): boolean {
  if (!target || typeof target.share !== "function" || typeof target.canShare !== "function") return false;
  try {
    return target.canShare({ files: [file] }) === true;
  } catch {
    return false;
  }
}

/** Opens the share menu with the file; the message to show once it closes. */
export async function shareFile(target: ShareTarget | undefined, file: File): Promise<string> {
  if (!target || typeof target.share !== "function") return SHARE_MESSAGES.unsupported;
  try {
    await target.share({ files: [file], title: file.name });
    return SHARE_MESSAGES.opened;
  } catch (error) {
    const name = (error as { name?: unknown } | null)?.name;
    if (name === "AbortError") return SHARE_MESSAGES.cancelled;
    if (name === "NotSupportedError" || name === "TypeError") return SHARE_MESSAGES.unsupported;
    return SHARE_MESSAGES.failed;
  }
}
