// The toast area, top centre, coloured variants, each toast closable.
import { Toaster } from "sonner";
import { useEffect, useState } from "react";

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

export function ToastArea() {
  const theme = useRootTheme();
  return <Toaster position="top-center" richColors closeButton theme={theme} toastOptions={{ closeButtonAriaLabel: "Cerrar aviso" }} />;
}
