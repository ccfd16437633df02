// Hands a file to the user as a download.

/** How long the temporary object address of a download stays valid. */
export const DOWNLOAD_URL_LIFETIME_MS = 30_000;

export function downloadText(fileName: string, text: string, mediaType: string): void {
  const blob = new Blob([text], { type: mediaType });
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
