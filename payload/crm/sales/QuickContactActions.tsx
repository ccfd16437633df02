// One-press contact buttons of a lead: call, WhatsApp (with the quick replies) and e-mail.
// Every contact opened from here is written into the lead's history through `onUpdate`.
import { useState, type ReactNode, type SyntheticEvent } from "react";
import { ChevronDown, Mail, MessageCircle, Phone } from "lucide-react";
import type { InteractionType, LeadRecord } from "../core";
import { notify, useMenu } from "../core/app";
import { logContact } from "./contactLog";
import { mailAddress, mailLink, telLink, webMailLink, whatsAppLink } from "./links";
import { MessageTemplates, emailBody, emailSubject, templateText, type TemplateKey } from "./templates";

export type QuickContactVariant = "compact" | "row" | "mobile";

export interface QuickContactActionsProps {
  lead: LeadRecord;
  programTitle: string;
  userName: string;
  variant?: QuickContactVariant;
  /** Receives the lead with the logged contact. */
  onUpdate?: (lead: LeadRecord) => unknown;
  /** Open the contact without logging it. */
  silent?: boolean;
}

/** Keeps presses on the buttons from reaching the card around them (no opening, no dragging). */
const stop = (e: SyntheticEvent) => e.stopPropagation();
const shield = {
  onClick: stop,
  onMouseDown: stop,
  onPointerDown: stop,
  onTouchStart: stop,
};

/** Opens an address in a new window without opener or referrer. */
function openOutside(url: string): void {
  try {
    window.open(url, "_blank", "noopener,noreferrer");
  } catch {
    // A blocked window is not an error of the contact: the link was offered.
  }
}

export function QuickContactActions({ lead, programTitle, userName, variant = "compact", onUpdate, silent }: QuickContactActionsProps) {
  const [menuOpen, setMenuOpen] = useState(false);
  const tel = telLink(lead.phone);
  const hasWhatsApp = whatsAppLink(lead.phone, "x") !== undefined;
  const address = mailAddress(lead.email);
  // Without a WhatsApp number the menu does not open: the arrow explains why instead.
  const menu = useMenu(menuOpen, (open) => (open ? toggleMenu() : setMenuOpen(false)));

  const log = (type: InteractionType, note: string) => {
    if (silent || !onUpdate) return;
    try {
      const result = onUpdate(logContact(lead, type, note, userName));
      if (result instanceof Promise) result.catch(() => undefined);
    } catch {
      // The call, message or mail has been opened anyway.
    }
  };

  const call = () => {
    if (!tel) {
      notify.error("Este contacto no tiene teléfono");
      return;
    }
    window.location.href = tel;
    log("llamada", "Llamada iniciada desde acciones rápidas");
  };

  const sendTemplate = (key: TemplateKey) => {
    const template = MessageTemplates.find((t) => t.key === key)!;
    const link = whatsAppLink(lead.phone, templateText(key, lead, programTitle));
    if (!link) {
      notify.error("Este contacto no tiene teléfono para WhatsApp");
      return;
    }
    openOutside(link);
    log("whatsapp", "WhatsApp: " + template.label);
    if (menuOpen) menu.close();
  };

  const toggleMenu = () => {
    if (!hasWhatsApp) {
      notify.error("Este contacto no tiene teléfono para WhatsApp");
      return;
    }
    setMenuOpen((open) => !open);
  };

  const email = () => {
    if (!address) {
      notify.error("Este contacto no tiene correo. Edítalo y agrega el email.");
      return;
    }
    const subject = emailSubject(programTitle);
    openOutside(webMailLink(address, subject, emailBody(lead, programTitle)));
    const mailto = mailLink(lead, programTitle);
    window.setTimeout(() => {
      if (mailto) window.location.href = mailto;
    }, 150);
    log("email", "Email a " + address);
    notify.success("Correo: " + address);
  };

  const withWords = variant !== "compact";
  const size = variant === "compact" ? "h-8 px-2" : variant === "mobile" ? "h-9 px-2" : "h-9 px-3";
  const base =
    `inline-flex items-center justify-center gap-1.5 ${size} text-xs font-semibold transition ` +
    "focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-offset-1 dark:focus-visible:ring-offset-slate-900";
  const dim = (available: boolean) => (available ? "" : " opacity-40 saturate-50");
  const grow = variant === "mobile" ? " flex-1 whitespace-nowrap" : "";

  const button = (
    label: string,
    icon: ReactNode,
    available: boolean,
    tone: string,
    title: string,
    onPress: () => void,
    testId: string,
    extra = "",
  ) => (
    <button
      type="button"
      title={title}
      aria-label={title}
      data-testid={testId}
      data-unavailable={available ? undefined : ""}
      onClick={onPress}
      className={`${base} ${tone}${dim(available)}${extra}`}
    >
      {icon}
      {withWords && <span>{label}</span>}
    </button>
  );

  return (
    <div
      {...shield}
      onKeyDown={(e) => {
        // Keys stay with the buttons; Escape goes on to close a dialog around them (an open
        // menu has taken its own Escape already).
        if (e.key !== "Escape") e.stopPropagation();
      }}
      data-quick-contact=""
      className={`relative flex items-center gap-1.5 ${variant === "mobile" ? "w-full flex-wrap" : ""}`}
    >
      {button(
        "Llamar",
        <Phone className="h-3.5 w-3.5" />,
        Boolean(tel),
        "rounded-lg border border-slate-200 bg-white text-slate-700 hover:bg-slate-50 focus-visible:ring-slate-400 dark:border-slate-700 dark:bg-slate-800 dark:text-slate-200 dark:hover:bg-slate-700",
        tel ? "Llamar a " + lead.phone : "Sin teléfono",
        call,
        "qc-call",
        grow,
      )}
      <div ref={menu.areaRef} className={`relative flex${grow}`}>
        {button(
          "WhatsApp",
          <MessageCircle className="h-3.5 w-3.5" />,
          hasWhatsApp,
          "rounded-l-lg bg-emerald-700 text-white hover:bg-emerald-800 focus-visible:ring-emerald-500 dark:bg-emerald-700 dark:hover:bg-emerald-600",
          hasWhatsApp ? "WhatsApp — Hola inicial" : "Sin teléfono",
          () => sendTemplate("hola-inicial"),
          "qc-whatsapp",
          grow,
        )}
        <button
          ref={menu.buttonRef}
          type="button"
          title="Mensajes rápidos"
          aria-label="Mensajes rápidos"
          aria-haspopup="menu"
          aria-expanded={menuOpen}
          data-unavailable={hasWhatsApp ? undefined : ""}
          data-testid="qc-whatsapp-menu"
          onClick={toggleMenu}
          onKeyDown={menu.onButtonKeyDown}
          className={`${base} rounded-r-lg border-l border-emerald-900/40 bg-emerald-700 !px-1.5 text-white hover:bg-emerald-800 focus-visible:ring-emerald-500 dark:hover:bg-emerald-600${dim(hasWhatsApp)}`}
        >
          <ChevronDown className="h-3.5 w-3.5" />
        </button>
        {menuOpen && (
          <div
            ref={menu.menuRef}
            role="menu"
            aria-label="Respuestas rápidas"
            onKeyDown={menu.onMenuKeyDown}
            className="absolute left-0 top-full z-40 mt-1.5 w-72 overflow-hidden rounded-xl border border-slate-200 bg-white shadow-xl ring-1 ring-black/5 dark:border-slate-700 dark:bg-slate-800"
          >
            <div className="border-b border-slate-100 px-3 py-2 text-[11px] font-semibold uppercase tracking-wide text-slate-500 dark:border-slate-700 dark:text-slate-400">
              Respuestas rápidas
            </div>
            {MessageTemplates.map((t) => (
              <button
                key={t.key}
                type="button"
                role="menuitem"
                tabIndex={-1}
                onClick={() => sendTemplate(t.key)}
                className="block w-full px-3 py-2 text-left hover:bg-emerald-50 dark:hover:bg-emerald-500/10"
              >
                <span className="block text-sm font-medium text-slate-800 dark:text-slate-100">{t.label}</span>
                <span className="line-clamp-2 text-xs text-slate-500 dark:text-slate-400">{templateText(t.key, lead, programTitle)}</span>
              </button>
            ))}
          </div>
        )}
      </div>
      {button(
        "Email",
        <Mail className="h-3.5 w-3.5" />,
        Boolean(address),
        "rounded-lg border border-slate-200 bg-white text-sky-700 hover:bg-sky-50 focus-visible:ring-sky-400 dark:border-slate-700 dark:bg-slate-800 dark:text-sky-300 dark:hover:bg-slate-700",
        address ? "Email a " + address : "Sin correo",
        email,
        "qc-email",
        grow,
      )}
    </div>
  );
}
