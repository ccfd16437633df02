// Local edition: Web Crypto and local storage must work before anything else runs.

export function storageProbe(win: Window = window): boolean {
  try {
    const c = win.crypto;
    if (!c || !c.subtle || typeof c.subtle.deriveBits !== "function" || typeof c.subtle.digest !== "function") return false;
    if (typeof c.randomUUID !== "function") return false;
    const key = "prueba-" + c.randomUUID();
    const storage = win.localStorage;
    storage.setItem(key, "ok");
    const back = storage.getItem(key);
    storage.removeItem(key);
    return back === "ok";
  } catch {
    return false;
  }
}

/** The page shown instead of the CRM when the probe fails. */
export function showStorageFallback(root: HTMLElement): void {
  root.innerHTML =
    '<main style="padding:40px;max-width:600px;margin:0 auto;font-family:system-ui,-apple-system,\'Segoe UI\',sans-serif;color:#0f172a;line-height:1.5">' +
    '<h1 style="font-size:22px;margin:0 0 12px">El piloto necesita almacenamiento local</h1>' +
    '<p style="margin:0 0 16px;color:#334155">Abre el archivo en una ventana normal de un navegador actualizado. También puedes explorar la demo sin guardar datos.</p>' +
    '<a href="Ver-demo.html" style="color:#0f766e;font-weight:600">Abrir la demo</a>' +
    "</main>";
}
