// @vitest-environment happy-dom
import { afterAll, beforeAll, describe, expect, it, vi } from "vitest";
import { act } from "react";
import { createRoot, type Root } from "react-dom/client";
import { useEffect } from "react";
import { hashPassword } from "../accounts/passwords";
import { createMemoryStorage, setStorageArea, type StorageArea } from "../storage/storageArea";
import { DATA_STORAGE_KEY } from "../storage/storageService";
import { lead, snapshotWith } from "../testing/fixtures";
import { areaRules } from "../../../editions/areaRules";
import { LeadDialogs } from "../../../sales/leadDialogs";
import { registerAreaOverlays } from "../shell/areaOverlays";
import { buildAreaRegistry } from "./areas";
import { CrmApp } from "./CrmApp";
import { useCrm } from "./CrmContext";

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

function Dashboard() {
  const crm = useCrm();
  return (
    <div>
      <p data-testid="stages">{crm.snapshot.leads.map((l) => l.id + ":" + l.stage).join(",")}</p>
      <button
        data-testid="two-updates"
        onClick={() => {
          crm.applyUpdate((s) => ({ ...s, leads: s.leads.map((l) => (l.id === "a" ? { ...l, notes: "uno" } : l)) }));
          crm.applyUpdate((s) => ({ ...s, leads: s.leads.map((l) => (l.id === "b" ? { ...l, notes: "dos" } : l)) }));
        }}
      />
      <button data-testid="to-paid" onClick={() => crm.changeStage("booked", "pago_completado")} />
      <button data-testid="to-follow" onClick={() => crm.changeStage("a", "seguimiento")} />
      <button data-testid="to-unknown" onClick={() => crm.changeStage("b", "ganado")} />
      <button data-testid="new-client" onClick={() => crm.openContactForm()} />
    </div>
  );
}

/** "Ventas" and "Clientes": the lead filters as the screen receives them. */
function LeadList() {
  const crm = useCrm();
  return (
    <div>
      <p data-testid="filters">{crm.section + " " + JSON.stringify(crm.leadFilters)}</p>
      <button data-testid="tag-vip" onClick={() => crm.setLeadFilters({ tag: "VIP", stage: "seguimiento" })} />
      <button data-testid="to-sales-keeping" onClick={() => crm.goToSection("ventas", { keepFilters: true })} />
    </div>
  );
}

function TripFiles() {
  const crm = useCrm();
  return (
    <div>
      <h1>{crm.tripFile ? crm.leadName(crm.tripFile.leadId) : "Expedientes"}</h1>
      <p data-testid="trip">{(crm.tripFile?.leadId ?? "lista") + " [" + crm.search + "]"}</p>
      <button data-testid="open-b" onClick={() => crm.openTripFile("b")} />
    </div>
  );
}

function Editor() {
  const crm = useCrm();
  useEffect(() => {
    crm.markDraftEditing("quote", true);
    return () => crm.markDraftEditing("quote", false);
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);
  return <p>editor</p>;
}

let area: StorageArea;
let container: HTMLDivElement;
let root: Root;

const byTestId = (id: string) => container.querySelector(`[data-testid="${id}"]`) as HTMLElement;
const navButton = (label: string) => Array.from(container.querySelectorAll("aside nav button")).find((b) => b.textContent === label) as HTMLElement;
const heading = () => container.querySelector("main h1")?.textContent;
const until = async (check: () => boolean) => {
  for (let i = 0; i < 200 && !check(); i++) await act(() => new Promise((r) => setTimeout(r, 10)));
  expect(check()).toBe(true);
};

function type(input: HTMLInputElement, value: string) {
  Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value")!.set!.call(input, value);
  input.dispatchEvent(new Event("input", { bubbles: true }));
}

beforeAll(async () => {
  area = createMemoryStorage();
  setStorageArea(area);
  area.setItem("valdoranta-users", JSON.stringify([{ id: "u1", name: "Gerencia", username: "admin", role: "admin", active: true, password: await hashPassword("clave-admin-1") }]));
  area.setItem(DATA_STORAGE_KEY, JSON.stringify(snapshotWith({ leads: [lead("a"), lead("b"), lead("booked", { stage: "reserva_confirmada" })] })));
  container = document.createElement("div");
  document.body.appendChild(container);
  root = createRoot(container);
  // The edition hands the shell its overlays as late code; here they are there from the start.
  registerAreaOverlays([LeadDialogs]);
  const screens = { dashboard: Dashboard, catalogo: Editor, ventas: LeadList, contactos: LeadList, expedientes: TripFiles };
  await act(async () => root.render(<CrmApp screens={screens} areas={buildAreaRegistry(areaRules)} />));
  await until(() => !!container.querySelector('input[placeholder="Tu usuario"]'));
  type(container.querySelector('input[placeholder="Tu usuario"]')!, "admin");
  type(container.querySelector('input[placeholder="Tu contraseña"]')!, "clave-admin-1");
  await act(async () => container.querySelector("form")!.dispatchEvent(new Event("submit", { bubbles: true, cancelable: true })));
  await until(() => !!byTestId("stages"));
});

afterAll(() => {
  act(() => root.unmount());
  setStorageArea(null);
});

describe("CrmApp update paths", () => {
  it("keeps both of two quick updates, on screen and in storage", async () => {
    await act(async () => byTestId("two-updates").click());
    await until(() => (JSON.parse(area.getItem(DATA_STORAGE_KEY)!).leads as { notes?: string }[]).filter((l) => l.notes).length === 2);
    expect(byTestId("identity-button").textContent).toContain("Gerencia");
  });

  it("moves an open lead and sends a booked one to its trip file instead", async () => {
    await act(async () => byTestId("to-follow").click());
    await until(() => byTestId("stages").textContent!.includes("a:seguimiento"));
    await act(async () => byTestId("to-paid").click());
    await until(() => heading() === "Cliente booked");
    expect(container.querySelector("main")!.getAttribute("data-section")).toBe("expedientes");
    expect(JSON.parse(area.getItem(DATA_STORAGE_KEY)!).leads[2].stage).toBe("reserva_confirmada");
  });

  it("keeps the stage when asked to move to a text that is not a stage", async () => {
    await act(async () => navButton("Mi día").click());
    await until(() => !!byTestId("to-unknown"));
    const stored = area.getItem(DATA_STORAGE_KEY);
    await act(async () => byTestId("to-unknown").click());
    await act(() => new Promise((r) => setTimeout(r, 20)));
    expect(byTestId("stages").textContent).toContain("b:nuevo");
    expect(area.getItem(DATA_STORAGE_KEY)).toBe(stored);
  });

  it("opens and closes the contact form through the application state", async () => {
    await act(async () => byTestId("new-client").click());
    await until(() => !!container.querySelector('[role="dialog"][aria-label="Nuevo cliente"]'));
    const cancel = Array.from(container.querySelectorAll('[role="dialog"] button')).find((b) => b.textContent === "Cancelar") as HTMLElement;
    await act(async () => cancel.click());
    expect(container.querySelector('[role="dialog"]')).toBeNull();
  });

  it("asks before leaving a section with a draft being edited", async () => {
    await act(async () => navButton("Catálogo").click());
    await until(() => container.textContent!.includes("editor"));
    const confirm = vi.fn().mockReturnValueOnce(false).mockReturnValueOnce(true);
    window.confirm = confirm;
    await act(async () => navButton("Pasajeros").click());
    expect(confirm).toHaveBeenLastCalledWith("¿Salir sin guardar la propuesta?");
    expect(container.textContent).toContain("editor");
    await act(async () => navButton("Pasajeros").click());
    await until(() => heading() === "Pasajeros");
    await act(async () => navButton("Salidas").click());
    expect(confirm).toHaveBeenCalledTimes(2);
    expect(heading()).toBe("Salidas");
  });
});

describe("CrmApp navigation", () => {
  const filters = () => byTestId("filters").textContent;

  it("shares one set of lead filters between Ventas and Clientes, emptied when either is chosen", async () => {
    await act(async () => navButton("Clientes").click());
    await until(() => !!byTestId("filters"));
    await act(async () => byTestId("tag-vip").click());
    expect(filters()).toBe('contactos {"stage":"seguimiento","origin":"","from":"","to":"","tag":"VIP"}');
    await act(async () => byTestId("to-sales-keeping").click());
    expect(filters()).toBe('ventas {"stage":"seguimiento","origin":"","from":"","to":"","tag":"VIP"}');
    await act(async () => navButton("Clientes").click());
    expect(filters()).toBe('contactos {"stage":"","origin":"","from":"","to":"","tag":""}');
    await act(async () => byTestId("tag-vip").click());
    await act(async () => navButton("Ventas").click());
    expect(filters()).toBe('ventas {"stage":"","origin":"","from":"","to":"","tag":""}');
  });

  it("brings the content back to the top when the current section is chosen again", async () => {
    const main = container.querySelector("main") as HTMLElement;
    const scrolled = vi.fn();
    main.scrollTo = scrolled as never;
    await act(async () => navButton("Ventas").click());
    expect(scrolled).toHaveBeenCalledWith(0, 0);
    expect(main.getAttribute("data-section")).toBe("ventas");
  });

  it("clears the search when a trip file opens from inside Expedientes", async () => {
    await act(async () => navButton("Expedientes").click());
    await until(() => !!byTestId("trip"));
    const search = container.querySelector('input[type="search"]') as HTMLInputElement;
    await act(async () => type(search, "Cusco"));
    expect(byTestId("trip").textContent).toBe("lista [Cusco]");
    await act(async () => byTestId("open-b").click());
    expect(byTestId("trip").textContent).toBe("b []");
  });
});
