// The contact form and the contact profile, opened from any screen (sales, clients, home,
// follow-up panel) through the application state; the application shell mounts them once.
import { Plus } from "lucide-react";
import { useCrm } from "../core/app";
import { ContactForm } from "./ContactForm";
import { ContactProfile } from "./ContactProfile";

/** The primary "Nuevo cliente" button of the sales screens: opens the form for a new lead. */
export function NewClientButton() {
  const { openContactForm } = useCrm();
  return (
    <button
      type="button"
      onClick={() => openContactForm()}
      className="inline-flex shrink-0 items-center gap-2 rounded-lg bg-indigo-600 px-4 py-2.5 text-sm font-semibold text-white shadow-sm transition hover:bg-indigo-700 focus-visible:outline-none focus-visible:ring-4 focus-visible:ring-indigo-500/30 dark:bg-indigo-500 dark:hover:bg-indigo-400"
    >
      <Plus className="h-4 w-4" />
      Nuevo cliente
    </button>
  );
}

/** Draws the open contact form or contact profile. */
export function LeadDialogs() {
  const crm = useCrm();
  const { form, profile } = crm.leadDialogs;
  if (form) {
    const lead = form.leadId ? crm.snapshot.leads.find((l) => l.id === form.leadId) : undefined;
    if (form.leadId && !lead) return null;
    return <ContactForm key={form.leadId ?? "new"} lead={lead} onClose={crm.closeContactForm} />;
  }
  if (profile) {
    const lead = crm.snapshot.leads.find((l) => l.id === profile.leadId);
    if (!lead) return null;
    return <ContactProfile key={lead.id} lead={lead} onClose={crm.closeContactProfile} />;
  }
  return null;
}
