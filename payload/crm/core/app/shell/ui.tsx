// Small building blocks shared by the pages before the shell and the shell itself.
import { useId, type ButtonHTMLAttributes, type InputHTMLAttributes, type ReactNode } from "react";

export function LogoMark({ className = "h-8 w-8" }: { className?: string }) {
  // Each mark needs its own gradient id: a hidden copy (the desktop rail on a phone) would
  // otherwise own the shared one and leave the visible mark without its fill.
  const gradient = "vd-mark-" + useId().replace(/[^a-zA-Z0-9_-]/g, "");
  return (
    <svg viewBox="0 0 192 192" className={className} aria-hidden="true">
      <defs>
        <linearGradient id={gradient} x1="0" y1="0" x2="1" y2="1">
          <stop offset="0" stopColor="#4f9cf9" />
          <stop offset="0.55" stopColor="#2563eb" />
          <stop offset="1" stopColor="#1e3a8a" />
        </linearGradient>
      </defs>
      <rect x="4" y="4" width="184" height="184" rx="44" fill={`url(#${gradient})`} />
      <path d="M150 44 38 92l46 16z" fill="#fff" />
      <path d="M150 44 84 108l20 44z" fill="#fff" fillOpacity="0.86" />
      <path d="M84 108l2 34 16-22z" fill="#bfdbfe" />
    </svg>
  );
}

export function Wordmark({ size = "md" }: { size?: "md" | "lg" }) {
  return (
    <div className="flex items-center gap-2.5 select-none">
      <LogoMark className={size === "lg" ? "h-10 w-10" : "h-8 w-8"} />
      <span className={`font-semibold tracking-tight text-slate-900 dark:text-white ${size === "lg" ? "text-2xl" : "text-lg"}`}>
        Valdoranta
      </span>
    </div>
  );
}

export function TextField({ label, ...input }: InputHTMLAttributes<HTMLInputElement> & { label: string }) {
  return (
    <label className="block">
      <span className="mb-1.5 block text-sm font-medium text-slate-700 dark:text-slate-300">{label}</span>
      <input
        {...input}
        className={`w-full rounded-lg border border-slate-300 bg-white px-3 py-2.5 text-[15px] text-slate-900 shadow-sm outline-none transition placeholder:text-slate-400 focus:border-blue-500 focus:ring-4 focus:ring-blue-500/15 dark:border-slate-700 dark:bg-slate-900 dark:text-slate-100 dark:placeholder:text-slate-500 ${input.className ?? ""}`}
      />
    </label>
  );
}

type ButtonProps = ButtonHTMLAttributes<HTMLButtonElement> & { variant?: "primary" | "secondary" | "ghost" | "danger" };

const VARIANTS = {
  primary: "bg-blue-600 text-white shadow-sm hover:bg-blue-700 disabled:bg-blue-400 dark:disabled:bg-blue-900",
  secondary:
    "border border-slate-300 bg-white text-slate-800 shadow-sm hover:bg-slate-50 dark:border-slate-700 dark:bg-slate-900 dark:text-slate-100 dark:hover:bg-slate-800",
  ghost: "text-slate-700 hover:bg-slate-100 dark:text-slate-300 dark:hover:bg-slate-800",
  danger: "text-red-700 hover:bg-red-50 dark:text-red-400 dark:hover:bg-red-950/50",
};

export function Button({ variant = "primary", className = "", ...rest }: ButtonProps) {
  return (
    <button
      type="button"
      {...rest}
      className={`inline-flex items-center justify-center gap-2 rounded-lg px-4 py-2.5 text-sm font-semibold transition focus-visible:outline-none focus-visible:ring-4 focus-visible:ring-blue-500/25 disabled:cursor-not-allowed ${VARIANTS[variant]} ${className}`}
    />
  );
}

/** Full-height centred page for the screens before the shell. */
export function CenteredPage({ children, footer }: { children: ReactNode; footer?: ReactNode }) {
  return (
    <div className="flex min-h-screen flex-col items-center justify-center bg-slate-100 px-4 py-10 dark:bg-slate-950">
      <div className="w-full max-w-md rounded-2xl border border-slate-200 bg-white/90 p-8 shadow-xl shadow-slate-200/60 backdrop-blur dark:border-slate-800 dark:bg-slate-900/80 dark:shadow-black/30">
        {children}
      </div>
      {footer && <div className="mt-6">{footer}</div>}
    </div>
  );
}

/**
 * A modal dialog over a shade; a click on the shade closes it unless `busy`. With a `footer`
 * (the dialog's own action bar) the body scrolls between a fixed header and that bar, and
 * Escape closes it too, unless it is closing a menu inside the dialog first.
 */
export function Modal({
  title,
  label = title,
  kicker,
  hint,
  onClose,
  busy = false,
  wide = false,
  children,
  headerExtra,
  footer,
  closeLabel = "Cerrar",
}: {
  title: string;
  /** The dialog's accessible name, when it is not the title. */
  label?: string;
  /** Small capitals line above the title. */
  kicker?: string;
  /** Line under the title. */
  hint?: string;
  onClose: () => void;
  busy?: boolean;
  wide?: boolean;
  children: ReactNode;
  headerExtra?: ReactNode;
  footer?: ReactNode;
  closeLabel?: string;
}) {
  const framed = footer !== undefined;
  return (
    <div
      className={`fixed inset-0 z-50 flex items-start justify-center overflow-y-auto bg-slate-950/50 backdrop-blur-sm sm:items-center ${framed ? "p-3 sm:p-6" : "p-4"}`}
      onMouseDown={(e) => {
        if (e.target === e.currentTarget && !busy) onClose();
      }}
      onKeyDown={(e) => {
        if (framed && e.key === "Escape" && !busy && !e.currentTarget.querySelector('[role="menu"]')) onClose();
      }}
      data-fullscreen-dialog=""
    >
      <div
        role="dialog"
        aria-modal="true"
        aria-label={label}
        className={`w-full ${wide ? "max-w-4xl" : framed ? "max-w-2xl" : "max-w-lg"} rounded-2xl border border-slate-200 bg-white shadow-2xl dark:bg-slate-900 ${
          framed ? "flex max-h-[calc(100vh-1.5rem)] flex-col overflow-hidden dark:border-slate-700" : "dark:border-slate-800"
        }`}
      >
        <div
          className={`flex justify-between border-b px-6 ${
            kicker || hint ? "items-start gap-4 border-slate-100 pb-4 pt-5 dark:border-slate-800" : "items-center gap-3 border-slate-200 py-4 dark:border-slate-800"
          }`}
        >
          <div>
            {kicker && <p className="text-[11px] font-semibold uppercase tracking-[0.14em] text-indigo-600 dark:text-indigo-300">{kicker}</p>}
            <h2 className={`font-semibold text-slate-900 dark:text-white ${kicker ? "mt-0.5 text-xl" : "text-lg"}`}>{title}</h2>
            {hint && <p className="mt-1 text-sm text-slate-500 dark:text-slate-400">{hint}</p>}
          </div>
          <div className="flex items-center gap-1">
            {headerExtra}
            <button
              type="button"
              aria-label={closeLabel}
              title={closeLabel === "Cerrar" ? undefined : closeLabel}
              disabled={busy}
              onClick={onClose}
              className={`rounded-lg p-2 hover:bg-slate-100 disabled:opacity-40 dark:hover:bg-slate-800 dark:hover:text-slate-200 ${
                kicker ? "text-slate-400 hover:text-slate-700" : "text-slate-500 hover:text-slate-800"
              }`}
            >
              <svg viewBox="0 0 24 24" className="h-5 w-5" fill="none" stroke="currentColor" strokeWidth="2" strokeLinecap="round">
                <path d="M6 6l12 12M18 6 6 18" />
              </svg>
            </button>
          </div>
        </div>
        <div className={framed ? "flex-1 overflow-y-auto px-6 py-5" : "px-6 py-5"}>{children}</div>
        {framed && (
          <div className="flex flex-wrap items-center justify-end gap-2 border-t border-slate-100 bg-slate-50/60 px-6 py-3.5 dark:border-slate-800 dark:bg-slate-900/80">
            {footer}
          </div>
        )}
      </div>
    </div>
  );
}
