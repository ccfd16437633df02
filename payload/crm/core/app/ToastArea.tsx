// The toast area, top centre, coloured variants, each toast closable. The toast library is
// late code (toast.ts): the area is empty until it has been loaded.
import { useEffect, useState, useSyncExternalStore, type CSSProperties } from "react";
import { currentToastLibrary, subscribeToastLibrary, toastAreaReady } from "./toast";

/** Follows the "dark" class of the root element so the toasts match the theme. */
function useRootTheme(): "light" | "dark" {
  const read = () => (document.documentElement.classList.contains("dark") ? "dark" : "light");
  const [theme, setTheme] = useState<"light" | "dark">(read);
  useEffect(() => {
    const observer = new MutationObserver(() => setTheme(read()));
    observer.observe(document.documentElement, { attributes: true, attributeFilter: ["class"] });
    return () => observer.disconnect();
  }, []);
  return theme;
}

/** Darker texts for the light coloured toasts than the library's own, which read below 4.5:1. */
const LIGHT_TOAST_TEXT = {
  "--success-text": "hsl(140, 100%, 22%)",
  "--info-text": "hsl(210, 92%, 35%)",
  "--warning-text": "hsl(31, 92%, 30%)",
  "--error-text": "hsl(360, 100%, 38%)",
} as CSSProperties;

export function ToastArea() {
  const theme = useRootTheme();
  const library = useSyncExternalStore(subscribeToastLibrary, currentToastLibrary);
  // Runs after the toaster's own effects: it listens by now, so the waiting messages go out.
  useEffect(() => (library ? toastAreaReady(library) : undefined), [library]);
  if (!library) return null;
  const { Toaster } = library;
  return (
    <Toaster
      position="top-center"
      richColors
      closeButton
      theme={theme}
      style={theme === "light" ? LIGHT_TOAST_TEXT : undefined}
      toastOptions={{ closeButtonAriaLabel: "Cerrar aviso" }}
    />
  );
}
