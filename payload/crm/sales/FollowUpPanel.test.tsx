// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { act } from "react";
import { mount } from "../core/app/testing/mount";
import { setClock } from "../core";
import { lead } from "../core/app/testing/fixtures";
import { FOLLOWUP_PAGE, FollowUpPanel, followUpDay, greeting, panelDate, type FollowUpPanelProps } from "./FollowUpPanel";

// 14:00 on Tuesday 10 March 2026 in Lima.
const NOW = "2026-03-10T19:00:00.000Z";
beforeEach(() => setClock(NOW));
afterEach(() => setClock(null));

function draw(over: Partial<FollowUpPanelProps> = {}) {
  const props: FollowUpPanelProps = {
    leads: [],
    programName: (id) => (id === "t1" ? "Valle Sagrado" : "—"),
    canSeeMoney: true,
    userName: "Vera Ríos",
    role: "ventas",
    updateLead: vi.fn(async () => undefined),
    changeStage: vi.fn(),
    openNewLead: vi.fn(),
    openSales: vi.fn(),
    openProfile: vi.fn(),
    ...over,
  };
  const { container: host } = mount(<FollowUpPanel {...props} />);
  return { props, host };
}

const press = (host: HTMLElement, scope: string, name: string) => {
  const button = [...host.querySelectorAll<HTMLButtonElement>(`${scope} button`)].find((b) => b.textContent?.trim() === name);
  if (!button) throw new Error(`no hay botón "${name}" en ${scope}`);
  act(() => button.click());
};

describe("FollowUpPanel", () => {
  it("writes the date, the greeting and the follow-up day in Peruvian Spanish", () => {
    expect(panelDate(new Date(NOW))).toBe("Martes, 10 De Marzo");
    expect(panelDate(new Date("2026-04-01T15:00:00.000Z"))).toBe("Miércoles, 1 De Abril");
    expect(greeting("Vera Ríos", "ventas")).toBe("Hola Vera, esto es lo que toca hoy");
    expect(greeting("  ", "admin")).toBe("Hola equipo, panorama del día");
    expect(followUpDay("2026-03-05")).toBe("5 mar.");
  });

  it("lists each group with its leads, badges and move buttons; the moves take the panel's paths", () => {
    const contacted = "2026-03-01T15:00:00.000Z";
    const { host, props } = draw({
      leads: [
        lead("n", { name: "Nora", phone: "+51 987 000 111", createdAt: "2026-03-09T15:00:00.000Z", tourId: "t1", value: 900, currency: "USD" }),
        lead("o", { name: "Omar", email: "omar@correo.pe", stage: "seguimiento", lastContact: contacted, nextFollowUp: "2026-03-05" }),
        lead("p", { name: "Pia", stage: "reserva_confirmada", lastContact: contacted }),
      ],
    });
    const text = (scope: string) => host.querySelector(scope)?.textContent ?? "";
    expect(text('[data-testid="followup-counters"]')).toBe("3Por hacer1Sin contactar1Vencidos1Por cobrar");
    expect(text('[data-testid="followup-sin_contactar"]')).toContain("Urgente +24h");
    expect(text('[data-testid="followup-sin_contactar"]')).toContain("+51 987 000 111 · Nuevo Lead · Valle Sagrado");
    expect(text('[data-testid="followup-sin_contactar"]')).toContain("US$");
    expect(text('[data-testid="followup-seguimiento_vencido"]')).toContain("omar@correo.pe · Seguimiento");
    expect(text('[data-testid="followup-seguimiento_vencido"]')).toContain("Follow-up: 5 mar.");
    expect(text('[data-testid="followup-por_cobrar"]')).toContain("Sin contacto · Reserva Confirmada");
    expect(host.textContent).not.toContain("Nada pendiente ahora");

    press(host, '[data-testid="followup-sin_contactar"]', "→ Cotización");
    press(host, '[data-testid="followup-seguimiento_vencido"]', "→ Seguimiento");
    expect(props.changeStage).toHaveBeenNthCalledWith(1, "n", "cotizacion_enviada");
    expect(props.changeStage).toHaveBeenNthCalledWith(2, "o", "seguimiento");
    press(host, '[data-testid="followup-por_cobrar"]', "✓ Pago recibido");
    expect(props.updateLead).toHaveBeenCalledWith(expect.objectContaining({ id: "p", stage: "pago_completado", paymentReceivedAt: NOW, lastContact: NOW }), { immediateSync: true });
    press(host, '[data-testid="followup-por_cobrar"]', "Pipeline");
    expect(props.openSales).toHaveBeenCalledWith("p");
    press(host, '[data-testid="followup-por_cobrar"]', "Pia");
    expect(props.openProfile).toHaveBeenCalledWith("p");
  });

  it("says so when nothing is due, and hides the money from roles that may not see it", () => {
    const { host, props } = draw({
      canSeeMoney: false,
      leads: [lead("c", { name: "Ciro", stage: "seguimiento", lastContact: "2026-03-10T16:00:00.000Z", nextFollowUp: "2026-03-12", value: 500 })],
    });
    expect(host.textContent).toContain("Nada pendiente ahora");
    expect(host.querySelector('[data-testid="followup-activos_hoy"]')?.textContent).toContain("Ciro");
    expect(host.textContent).not.toMatch(/US\$|S\//);
    press(host, '[data-testid="followup-panel"]', "+ Lead rápido");
    press(host, '[data-testid="followup-panel"]', "Ver pipeline");
    expect(props.openNewLead).toHaveBeenCalledTimes(1);
    expect(props.openSales).toHaveBeenCalledWith();
  });

  it("draws a long group a page at a time while its count and the counters cover every lead", () => {
    // 45 new leads nobody contacted (created the day before, one minute apart) and two overdue follow-ups.
    const fresh = Array.from({ length: 45 }, (_, i) => lead("n" + i, { createdAt: new Date(Date.parse("2026-03-09T15:00:00.000Z") + i * 60_000).toISOString() }));
    const overdue = ["o1", "o2"].map((id) => lead(id, { stage: "seguimiento", lastContact: "2026-03-01T15:00:00.000Z", nextFollowUp: "2026-03-05" }));
    const { host } = draw({ leads: [...fresh, ...overdue] });
    const group = (id: string) => host.querySelector<HTMLElement>(`[data-testid="followup-${id}"]`)!;
    const drawn = (id: string) => [...group(id).querySelectorAll("[data-followup-lead]")].map((li) => li.getAttribute("data-followup-lead"));
    const more = (id: string) => [...group(id).querySelectorAll("button")].filter((b) => /^Mostrar \d+ más/.test(b.textContent ?? "")).map((b) => b.textContent);

    expect(host.querySelector('[data-testid="followup-counters"]')?.textContent).toBe("47Por hacer45Sin contactar2Vencidos0Por cobrar");
    expect(group("sin_contactar").querySelector("h3")?.textContent).toBe("Sin contactar45");
    const order = drawn("sin_contactar");
    expect(order).toHaveLength(FOLLOWUP_PAGE);
    expect(more("sin_contactar")).toEqual([`Mostrar ${FOLLOWUP_PAGE} más · quedan ${45 - FOLLOWUP_PAGE}`]);
    expect([drawn("seguimiento_vencido"), more("seguimiento_vencido")]).toEqual([["o1", "o2"], []]);

    // Each press draws the next page after the ones already drawn, in the group's own order, until none is left.
    press(host, '[data-testid="followup-sin_contactar"]', `Mostrar ${FOLLOWUP_PAGE} más · quedan ${45 - FOLLOWUP_PAGE}`);
    expect(drawn("sin_contactar").slice(0, FOLLOWUP_PAGE)).toEqual(order);
    expect(drawn("sin_contactar")).toHaveLength(2 * FOLLOWUP_PAGE);
    const left = 45 - 2 * FOLLOWUP_PAGE;
    press(host, '[data-testid="followup-sin_contactar"]', `Mostrar ${left} más · quedan ${left}`);
    expect(new Set(drawn("sin_contactar"))).toEqual(new Set(fresh.map((l) => l.id)));
    expect(more("sin_contactar")).toEqual([]);
    expect(group("sin_contactar").querySelector("h3")?.textContent).toBe("Sin contactar45");
  });
});
