// A page with the follow-up panel alone, over a few leads placed around the page's pinned
// clock, for the browser tests: the callbacks write what they were asked into `window.calls`.
import { createRoot } from "react-dom/client";
import "../../../payload/crm/editions/styles.css";
import { lead } from "../../../payload/crm/core/app/testing/fixtures";
import { FollowUpPanel } from "../../../payload/crm/sales/FollowUpPanel";

const calls: unknown[][] = [];
(window as unknown as { calls: unknown[][] }).calls = calls;
const record = (name: string) => (...args: unknown[]) => {
  calls.push([name, ...args]);
};

const hour = 3_600_000;
const at = (offset: number) => new Date(Date.now() + offset).toISOString();
const day = (offset: number) => new Date(Date.now() - 5 * hour + offset * 24 * hour).toISOString().slice(0, 10);
if (new URLSearchParams(location.search).has("dark")) document.documentElement.classList.add("dark");

const query = new URLSearchParams(location.search);
// "?many": 25 more new leads, so that "Sin contactar" runs past its first page.
const many = query.has("many") ? Array.from({ length: 25 }, (_, i) => lead("m" + i, { name: `Cliente ${i + 1}`, phone: "+51 987 100 " + String(i).padStart(3, "0"), createdAt: at(-2 * hour - i * 60_000) })) : [];
const leads = query.has("empty")
  ? []
  : [
      lead("n1", { name: "Nora Quispe", phone: "+51 987 000 111", createdAt: at(-30 * hour), tourId: "t1", value: 1250, currency: "USD" }),
      lead("n2", { name: "Luis Mamani", email: "luis@correo.pe", createdAt: at(-3 * hour) }),
      lead("n3", { name: "Rosa Huamán", phone: "+51 987 000 333", createdAt: at(-10 * 60_000) }),
      lead("o1", { name: "Omar Flores", phone: "+51 987 000 444", stage: "seguimiento", lastContact: at(-96 * hour), nextFollowUp: day(-2), value: 800, currency: "PEN" }),
      lead("o2", { name: "Julia Torres", stage: "cotizacion_enviada", lastContact: at(-72 * hour), nextFollowUp: day(-1), tourId: "t1" }),
      lead("b1", { name: "Pía Condori", phone: "+51 987 000 555", stage: "reserva_confirmada", lastContact: at(-48 * hour), value: 2400, currency: "PEN" }),
      lead("c1", { name: "Ciro Vargas", phone: "+51 987 000 666", stage: "seguimiento", lastContact: at(-5 * 60_000), nextFollowUp: day(2) }),
      ...many,
    ];

createRoot(document.getElementById("root")!).render(
  <div style={{ maxWidth: 768, margin: "0 auto", padding: 16 }}>
    <FollowUpPanel
      leads={leads}
      programName={(id) => (id === "t1" ? "Valle Sagrado" : "—")}
      canSeeMoney
      userName="Vera Ríos"
      role="ventas"
      updateLead={async (changed, options) => record("updateLead")(changed.id, changed.stage, options)}
      changeStage={record("changeStage")}
      openNewLead={record("openNewLead")}
      openSales={record("openSales")}
      openProfile={record("openProfile")}
    />
  </div>,
);
