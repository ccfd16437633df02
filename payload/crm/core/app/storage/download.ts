// Hands a file to the user as a download.

/** How long the temporary object address of a download stays valid. */
export const DOWNLOAD_URL_LIFETIME_MS = 30_000;

export function downloadText(fileName: string, text: string, mediaType: string): void {
  downloadFile(fileName, new Blob([text], { type: mediaType }));
}

/** Any file content (text, workbook or PDF bytes) as a download under the given name. */
export function downloadFile(fileName: string, blob: Blob): void {
  const url = URL.createObjectURL(blob);
  const link = document.createElement("a");
  link.href = url;
  link.download = fileName;
  link.style.display = "none";
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), DOWNLOAD_URL_LIFETIME_MS);
}
