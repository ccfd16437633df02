// The CRM's one toast area: every screen reports short results and errors through `notify`.
import { toast } from "sonner";

export interface ToastOptions {
  /** A second, smaller line under the text. */
  description?: string;
  /** Milliseconds on screen (sonner's default when absent). */
  duration?: number;
  /** A toast shown again under the same id replaces the one on screen. */
  id?: string;
  /** One action button. */
  action?: ToastAction;
}

export interface ToastAction {
  label: string;
  onClick: () => void;
}

function options(o?: ToastOptions) {
  return {
    description: o?.description,
    duration: o?.duration,
    id: o?.id,
    action: o?.action ? { label: o.action.label, onClick: o.action.onClick } : undefined,
  };
}

export const notify = {
  success: (text: string, o?: ToastOptions) => toast.success(text, options(o)),
  info: (text: string, o?: ToastOptions) => toast.info(text, options(o)),
  warning: (text: string, o?: ToastOptions) => toast.warning(text, options(o)),
  /** The same error again replaces the one on screen instead of stacking a copy of it. */
  error: (text: string, o?: ToastOptions) => toast.error(text, options({ id: "error:" + text, ...o })),
  /** Neutral message, optionally with one action button. */
  message: (text: string, o?: ToastOptions) => toast(text, options(o)),
};
