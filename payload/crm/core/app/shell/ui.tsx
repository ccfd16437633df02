// Small building blocks shared by the pages before the shell and the shell itself.
import {
  useEffect,
  useId,
  useRef,
  useState,
  type ButtonHTMLAttributes,
  type ChangeEvent,
  type InputHTMLAttributes,
  type KeyboardEvent as ReactKeyboardEvent,
  type ReactNode,
  type RefObject,
} from "react";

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

/** What a refused field adds to its input: a red border and ring, shown while aria-invalid is set. */
export const invalidFieldClass =
  "aria-[invalid=true]:border-red-500 aria-[invalid=true]:ring-2 aria-[invalid=true]:ring-red-500/25 aria-[invalid=true]:focus:border-red-500 aria-[invalid=true]:focus:ring-red-500/30 dark:aria-[invalid=true]:border-red-400";

/**
 * The fields a form refused, by element id: each stays marked (aria-invalid) until it is edited
 * or the form is sent again, and the first one gets the focus.
 */
export function useFieldFaults() {
  const [faults, setFaults] = useState<readonly string[]>([]);
  const clear = (...ids: string[]) => setFaults((list) => (list.some((f) => ids.includes(f)) ? list.filter((f) => !ids.includes(f)) : list));
  return {
    refuse(ids: readonly string[]) {
      setFaults(ids);
      document.getElementById(ids[0])?.focus();
    },
    clear,
    /**
     * The props of the field with this id: the id, its mark, and a change that clears the mark
     * (and those of `alsoClears`, fields refused together with it) before passing on the text.
     */
    field: (id: string, onText: (text: string) => void, ...alsoClears: string[]) => ({
      id,
      "aria-invalid": faults.includes(id) ? true : undefined,
      onChange: (e: ChangeEvent<HTMLInputElement>) => {
        clear(id, ...alsoClears);
        onText(e.target.value);
      },
    }),
  };
}

export function TextField({ label, ...input }: InputHTMLAttributes<HTMLInputElement> & { label: string }) {
  return (
    <label className="block">
      <span className="mb-1.5 block text-sm font-normal text-slate-700 dark:text-slate-300">{label}</span>
      <input
        {...input}
        className={`w-full rounded-lg border border-slate-300 bg-white px-3 py-2.5 text-sm text-slate-900 shadow-sm outline-none transition placeholder:text-slate-500 focus:border-blue-500 focus:ring-4 focus:ring-blue-500/15 dark:border-slate-700 dark:bg-slate-900 dark:text-slate-100 dark:placeholder:text-slate-400 ${invalidFieldClass} ${input.className ?? ""}`}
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
    <main className="flex min-h-screen flex-col items-center justify-center bg-slate-100 px-4 py-10 dark:bg-slate-950">
      <div className="w-full max-w-md rounded-2xl border border-slate-200 bg-white/90 p-8 shadow-xl shadow-slate-200/60 backdrop-blur dark:border-slate-800 dark:bg-slate-900/80 dark:shadow-black/30">
        {children}
      </div>
      {footer && <div className="mt-6">{footer}</div>}
    </main>
  );
}

const TABBABLE =
  'a[href], button:not([disabled]), input:not([disabled]):not([type="hidden"]), select:not([disabled]), textarea:not([disabled]), [tabindex]:not([tabindex="-1"])';

/** The elements inside `root` that Tab reaches, in order (hidden ones left out). */
function tabbables(root: HTMLElement): HTMLElement[] {
  return Array.from(root.querySelectorAll<HTMLElement>(TABBABLE)).filter((el) => el.tabIndex >= 0 && el.getClientRects().length > 0);
}

function menuItems(menu: HTMLElement | null): HTMLElement[] {
  return menu ? Array.from(menu.querySelectorAll<HTMLElement>('[role="menuitem"]:not([disabled])')) : [];
}

/**
 * A small menu opened by a button (the account menu, the quick replies). Opening it focuses its
 * first item; Up and Down move between the items (round), Home and End jump to the first and the
 * last; Escape closes it and gives the focus back to the button; Tab closes it and moves on; a
 * press outside `area` (the button with its menu) closes it. Down or Up on the closed button
 * opens it.
 */
export function useMenu(open: boolean, setOpen: (open: boolean) => void) {
  const area = useRef<HTMLDivElement>(null);
  const button = useRef<HTMLButtonElement>(null);
  const menu = useRef<HTMLDivElement>(null);
  const latestSetOpen = useRef(setOpen);
  latestSetOpen.current = setOpen;

  useEffect(() => {
    if (!open) return;
    menuItems(menu.current)[0]?.focus({ preventScroll: true });
    // Capture phase: controls elsewhere (the buttons of other cards) stop their presses from
    // bubbling, and a press on them must still close this menu.
    const outside = (e: Event) => {
      if (area.current && !area.current.contains(e.target as Node)) latestSetOpen.current(false);
    };
    // Escape while the focus is elsewhere (the menu's own keys handle it inside).
    const escape = (e: KeyboardEvent) => {
      if (e.key === "Escape") latestSetOpen.current(false);
    };
    document.addEventListener("mousedown", outside, true);
    document.addEventListener("touchstart", outside, true);
    document.addEventListener("keydown", escape);
    return () => {
      document.removeEventListener("mousedown", outside, true);
      document.removeEventListener("touchstart", outside, true);
      document.removeEventListener("keydown", escape);
    };
  }, [open]);

  /** Closes the menu; the focus goes back to its button (an item that had it disappears). */
  const close = () => {
    setOpen(false);
    button.current?.focus({ preventScroll: true });
  };

  const onMenuKeyDown = (e: ReactKeyboardEvent<HTMLElement>) => {
    const items = menuItems(menu.current);
    const at = items.indexOf(document.activeElement as HTMLElement);
    let target: HTMLElement | undefined;
    if (e.key === "ArrowDown") target = items[(at + 1) % items.length];
    else if (e.key === "ArrowUp") target = items[(at - 1 + items.length) % items.length];
    else if (e.key === "Home") target = items[0];
    else if (e.key === "End") target = items[items.length - 1];
    else if (e.key === "Escape") close();
    else if (e.key === "Tab") {
      setOpen(false);
      return;
    } else return;
    e.preventDefault();
    e.stopPropagation();
    target?.focus();
  };

  const onButtonKeyDown = (e: ReactKeyboardEvent<HTMLElement>) => {
    if (open || (e.key !== "ArrowDown" && e.key !== "ArrowUp")) return;
    e.preventDefault();
    setOpen(true);
  };

  return { areaRef: area, buttonRef: button, menuRef: menu, onMenuKeyDown, onButtonKeyDown, close };
}

/** Open modals, the last one on top: only that one answers Escape. */
const openModals: object[] = [];

/**
 * Keyboard and focus of a modal dialog: focus moves into the panel when it opens (to the field
 * marked autoFocus, else the first control), Tab and Shift+Tab cycle inside it, a control that
 * disappears leaves the focus on the panel rather than on the page, Escape closes it (after an
 * open menu inside it has taken its own Escape), and on closing the focus goes back to what
 * had it before.
 */
function useModalFocus(panel: RefObject<HTMLDivElement | null>, close: () => void, busy: boolean) {
  const [opener] = useState(() => (typeof document === "undefined" ? null : (document.activeElement as HTMLElement | null)));
  const latest = useRef({ close, busy });
  latest.current = { close, busy };

  useEffect(() => {
    const root = panel.current;
    if (!root) return;
    const self = {};
    openModals.push(self);
    if (!root.contains(document.activeElement)) (tabbables(root)[0] ?? root).focus({ preventScroll: true });
    const keepFocus = new MutationObserver(() => {
      const active = document.activeElement;
      if (!active || active === document.body) root.focus({ preventScroll: true });
    });
    keepFocus.observe(root, { childList: true, subtree: true, attributes: true, attributeFilter: ["disabled", "hidden", "class"] });
    const onKey = (e: KeyboardEvent) => {
      if (e.key !== "Escape" || openModals[openModals.length - 1] !== self || latest.current.busy) return;
      if (root.querySelector('[role="menu"]')) return;
      e.preventDefault();
      latest.current.close();
    };
    document.addEventListener("keydown", onKey);
    return () => {
      document.removeEventListener("keydown", onKey);
      keepFocus.disconnect();
      openModals.splice(openModals.indexOf(self), 1);
      const active = document.activeElement;
      if (opener?.isConnected && (!active || active === document.body || root.contains(active))) opener.focus({ preventScroll: true });
    };
  }, [panel, opener]);

  // Capture phase: controls inside (the contact buttons of a card) keep their keys from
  // bubbling, and Tab must still stay inside.
  return (e: ReactKeyboardEvent<HTMLDivElement>) => {
    if (e.key !== "Tab" || !panel.current) return;
    const list = tabbables(panel.current);
    if (list.length === 0) {
      e.preventDefault();
      return;
    }
    const at = list.indexOf(document.activeElement as HTMLElement);
    if (e.shiftKey && at <= 0) {
      e.preventDefault();
      list[list.length - 1].focus();
    } else if (!e.shiftKey && (at === -1 || at === list.length - 1)) {
      e.preventDefault();
      list[0].focus();
    }
  };
}

/**
 * A modal dialog over a shade; a click on the shade or Escape closes it unless `busy`. With a
 * `footer` (the dialog's own action bar) the body scrolls between a fixed header and that bar.
 * Focus stays inside while it is open and returns to its opener when it closes.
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
  const panel = useRef<HTMLDivElement>(null);
  const onTab = useModalFocus(panel, onClose, busy);
  return (
    <div
      className={`fixed inset-0 z-50 flex items-start justify-center overflow-y-auto bg-slate-950/50 backdrop-blur-sm sm:items-center ${framed ? "p-3 sm:p-6" : "p-4"}`}
      onMouseDown={(e) => {
        if (e.target === e.currentTarget && !busy) onClose();
      }}
      data-fullscreen-dialog=""
    >
      <div
        ref={panel}
        role="dialog"
        aria-modal="true"
        aria-label={label}
        tabIndex={-1}
        onKeyDownCapture={onTab}
        className={`w-full outline-none ${wide ? "max-w-4xl" : framed ? "max-w-2xl" : "max-w-lg"} rounded-2xl border border-slate-200 bg-white shadow-2xl dark:bg-slate-900 ${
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
