// The contact form, the contact profile and the lead the sales screens bring into view: opened
// from any screen (sales, clients, home, follow-up panel), drawn once by the shell.
import { useCallback, useMemo, useState } from "react";

export interface LeadDialogState {
  /** Contact form: null when closed, { leadId: null } for a new lead. */
  form: { leadId: string | null } | null;
  profile: { leadId: string } | null;
  /** Lead whose card opens and scrolls into view once shown; "" for none. */
  focusLeadId: string;
}

export interface LeadDialogActions {
  /** Opens the contact form for that lead, or for a new lead without an id; closes the profile. */
  openContactForm: (leadId?: string) => void;
  closeContactForm: () => void;
  /** Opens the contact profile of that lead; closes the form. */
  openContactProfile: (leadId: string) => void;
  closeContactProfile: () => void;
  /** Sets (or with "" clears) the lead to bring into view. */
  setFocusLead: (leadId: string) => void;
}

const CLOSED: LeadDialogState = { form: null, profile: null, focusLeadId: "" };

export function useLeadDialogs(): { leadDialogs: LeadDialogState } & LeadDialogActions {
  const [leadDialogs, setState] = useState<LeadDialogState>(CLOSED);
  const patch = useCallback(
    (next: Partial<LeadDialogState>) =>
      setState((s) => ((Object.keys(next) as (keyof LeadDialogState)[]).every((k) => s[k] === next[k]) ? s : { ...s, ...next })),
    [],
  );
  const actions = useMemo<LeadDialogActions>(
    () => ({
      openContactForm: (leadId) => patch({ form: { leadId: leadId ?? null }, profile: null }),
      closeContactForm: () => patch({ form: null }),
      openContactProfile: (leadId) => patch({ profile: { leadId }, form: null }),
      closeContactProfile: () => patch({ profile: null }),
      setFocusLead: (leadId) => patch({ focusLeadId: leadId }),
    }),
    [patch],
  );
  return useMemo(() => ({ leadDialogs, ...actions }), [leadDialogs, actions]);
}
