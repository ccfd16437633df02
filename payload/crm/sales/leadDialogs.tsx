// The contact form and the contact profile, opened from any screen (sales, clients, home,
// follow-up panel), and the lead the pipeline board should bring into view.
import { useSyncExternalStore } from "react";
import { Plus } from "lucide-react";
import { useCrm } from "../core/app";
import { ContactForm } from "./ContactForm";
import { ContactProfile } from "./ContactProfile";

interface LeadDialogState {
  /** Contact form: null closed, { leadId: null } for a new lead. */
  form: { leadId: string | null } | null;
  profile: { leadId: string } | null;
  /** Lead whose board card opens and scrolls into view once shown; "" for none. */
  focusLeadId: string;
}

let state: LeadDialogState = { form: null, profile: null, focusLeadId: "" };
const listeners = new Set<() => void>();

function set(patch: Partial<LeadDialogState>): void {
  state = { ...state, ...patch };
  for (const l of [...listeners]) l();
}

function subscribe(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

/** Opens the contact form: for a new lead without an id, else for that lead. */
export function openContactForm(leadId?: string): void {
  set({ form: { leadId: leadId ?? null }, profile: null });
}

/** The primary "Nuevo cliente" button of the sales screens: opens the form for a new lead. */
export function NewClientButton() {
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

export function closeContactForm(): void {
  set({ form: null });
}

export function openContactProfile(leadId: string): void {
  set({ profile: { leadId }, form: null });
}

export function closeContactProfile(): void {
  set({ profile: null });
}

/** Sets (or with "" clears) the lead the board should open and scroll to. */
export function setFocusLead(leadId: string): void {
  set({ focusLeadId: leadId });
}

export function useLeadDialogState(): LeadDialogState {
  return useSyncExternalStore(subscribe, () => state, () => state);
}

/** Draws the open contact form or contact profile; the application shell mounts it once. */
export function LeadDialogs() {
  const dialogs = useLeadDialogState();
  const crm = useCrm();
  if (dialogs.form) {
    const lead = dialogs.form.leadId ? crm.snapshot.leads.find((l) => l.id === dialogs.form!.leadId) : undefined;
    if (dialogs.form.leadId && !lead) return null;
    return <ContactForm key={dialogs.form.leadId ?? "new"} lead={lead} onClose={closeContactForm} />;
  }
  if (dialogs.profile) {
    const lead = crm.snapshot.leads.find((l) => l.id === dialogs.profile!.leadId);
    if (!lead) return null;
    return <ContactProfile key={lead.id} lead={lead} onClose={closeContactProfile} />;
  }
  return null;
}
