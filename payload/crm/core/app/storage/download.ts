// Hands a file to the user as a download.

/** How long the temporary object address of a download stays valid. */
export const DOWNLOAD_URL_LIFETIME_MS = 30_000;

/** Downloads the bytes under that name; the temporary address is released after `lifetimeMs`. */
export function downloadBlob(fileName: string, blob: Blob, lifetimeMs: number = DOWNLOAD_URL_LIFETIME_MS): void {
  const url = URL.createObjectURL(blob);
  const link = document.createElement("a");
  link.href = url;
  link.download = fileName;
  link.style.display = "none";
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), lifetimeMs);
}

export function downloadText(fileName: string, text: string, mediaType: string): void {
  downloadBlob(fileName, new Blob([text], { type: mediaType }));
}
