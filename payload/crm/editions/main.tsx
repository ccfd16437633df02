// Entry of both CRM editions.
import "./styles.css";
import { createRoot } from "react-dom/client";

function Shell() {
  return (
    <div className="min-h-screen bg-slate-50 text-slate-900 dark:bg-slate-950 dark:text-slate-100 flex items-center justify-center">
      <p className="text-lg font-medium" data-testid="crm-shell">Cargando CRM...</p>
    </div>
  );
}

createRoot(document.getElementById("root")!).render(<Shell />);
