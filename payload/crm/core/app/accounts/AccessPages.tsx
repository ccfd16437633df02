// The pages before the shell: create access, sign in, forced password change.
import { useState, type FormEvent } from "react";
import { Eye, EyeOff, Moon, ShieldCheck, Sun } from "lucide-react";
import { Button, CenteredPage, TextField, Wordmark, invalidFieldClass, useFieldFaults } from "../shell/ui";
import { useFirstFocus } from "../startup/firstFrame";
import { ACCOUNT_TEXT, checkChangedPassword, checkNewAccess } from "./accountRules";

export function ThemeSwitch({ theme, onToggle }: { theme: "light" | "dark"; onToggle: () => void }) {
  return (
    <button
      type="button"
      onClick={onToggle}
      className="inline-flex items-center gap-2 rounded-full border border-slate-200 bg-white px-3.5 py-1.5 text-sm font-normal text-slate-600 shadow-sm hover:text-slate-900 dark:border-slate-700 dark:bg-slate-900 dark:text-slate-300 dark:hover:text-white"
    >
      {theme === "dark" ? <Sun className="h-4 w-4" /> : <Moon className="h-4 w-4" />}
      {theme === "dark" ? "Modo claro" : "Modo oscuro"}
    </button>
  );
}

function FormError({ text }: { text: string }) {
  if (!text) return null;
  return (
    <p role="alert" className="rounded-lg bg-red-50 px-3 py-2 text-sm text-red-700 dark:bg-red-950/60 dark:text-red-300">
      {text}
    </p>
  );
}

/**
 * Submitting a new password: the rule's message, or the save with the form busy; a failed
 * save shows "No se pudo guardar el acceso." and lets the user try again.
 */
function usePasswordSubmit(
  check: () => { password: string } | { error: string },
  save: (password: string) => Promise<void>,
  what: string,
  staysBusyOnSuccess: boolean,
  /** The ids of the fields a refused password is marked on. */
  faultyFields: () => string[],
) {
  const [error, setError] = useState("");
  const [busy, setBusy] = useState(false);
  const faults = useFieldFaults();

  async function submit(e: FormEvent) {
    e.preventDefault();
    const checked = check();
    if ("error" in checked) {
      setError(checked.error);
      faults.refuse(faultyFields());
      return;
    }
    faults.clear(...faultyFields());
    setError("");
    setBusy(true);
    try {
      await save(checked.password);
      if (!staysBusyOnSuccess) setBusy(false);
    } catch (failure) {
      console.error(`[accounts] ${what} failed`, failure);
      setError(ACCOUNT_TEXT.accessFailed);
      setBusy(false);
    }
  }

  return { error, busy, submit, faults };
}

export function CreateAccessPage({ onCreate }: { onCreate: (password: string) => Promise<void> }) {
  const [first, setFirst] = useState("");
  const [repeat, setRepeat] = useState("");
  useFirstFocus("access-first");
  // On success the page gives way to the next one, so it stays busy. A refusal is on the first
  // field when it is not good on its own, else on the repetition.
  const { error, busy, submit, faults } = usePasswordSubmit(() => checkNewAccess(first, repeat), onCreate, "create access", true, () =>
    "error" in checkNewAccess(first, first.trim()) ? ["access-first"] : ["access-repeat"],
  );

  return (
    <CenteredPage>
      <Wordmark size="lg" />
      <h1 className="mt-8 text-2xl font-semibold tracking-tight text-slate-900 dark:text-white">Crea tu acceso</h1>
      <p className="mt-2 text-sm leading-relaxed text-slate-600 dark:text-slate-400">
        Elige una contraseña para <strong className="font-semibold text-slate-900 dark:text-white">admin</strong>. Esta copia de prueba se guarda en tu equipo.
      </p>
      <form className="mt-6 space-y-4" onSubmit={submit} noValidate>
        <TextField
          label="Contraseña"
          type="password"
          placeholder="Mínimo 10 caracteres"
          minLength={10}
          autoComplete="new-password"
          value={first}
          {...faults.field("access-first", setFirst)}
        />
        <TextField
          label="Repite la contraseña"
          type="password"
          autoComplete="new-password"
          value={repeat}
          {...faults.field("access-repeat", setRepeat)}
        />
        <FormError text={error} />
        <Button type="submit" className="w-full" disabled={busy}>
          Crear acceso y entrar
        </Button>
      </form>
    </CenteredPage>
  );
}

export function SignInPage({
  onSignIn,
  theme,
  onToggleTheme,
}: {
  onSignIn: (username: string, password: string) => Promise<boolean>;
  theme: "light" | "dark";
  onToggleTheme: () => void;
}) {
  const [username, setUsername] = useState("");
  const [password, setPassword] = useState("");
  const [show, setShow] = useState(false);
  const [busy, setBusy] = useState(false);
  const faults = useFieldFaults();
  useFirstFocus("sign-in-username");

  async function submit(e: FormEvent) {
    e.preventDefault();
    setBusy(true);
    let ok = false;
    try {
      ok = await onSignIn(username, password);
      if (ok) {
        setUsername("");
        setPassword("");
      }
    } finally {
      setBusy(false);
    }
    // The message does not tell which of the two was wrong, so both are marked; the password is
    // the one to type again.
    if (!ok) faults.refuse(["sign-in-password", "sign-in-username"]);
  }

  return (
    <CenteredPage footer={<ThemeSwitch theme={theme} onToggle={onToggleTheme} />}>
      <Wordmark size="lg" />
      <h1 className="mt-8 text-2xl font-semibold tracking-tight text-slate-900 dark:text-white">Iniciar sesión</h1>
      <form className="mt-6 space-y-4" onSubmit={submit}>
        <TextField
          label="Usuario"
          placeholder="Tu usuario"
          autoComplete="username"
          value={username}
          {...faults.field("sign-in-username", setUsername, "sign-in-password")}
        />
        <div className="relative">
          <TextField
            label="Contraseña"
            type={show ? "text" : "password"}
            placeholder="Tu contraseña"
            autoComplete="current-password"
            value={password}
            {...faults.field("sign-in-password", setPassword, "sign-in-username")}
            className="pr-11"
          />
          <button
            type="button"
            onClick={() => setShow(!show)}
            aria-label={show ? "Ocultar contraseña" : "Mostrar contraseña"}
            title={show ? "Ocultar contraseña" : "Mostrar contraseña"}
            className="absolute bottom-1.5 right-1.5 rounded-md p-1.5 text-slate-500 hover:bg-slate-100 hover:text-slate-800 dark:hover:bg-slate-800 dark:hover:text-slate-200"
          >
            {show ? <EyeOff className="h-4 w-4" /> : <Eye className="h-4 w-4" />}
          </button>
        </div>
        <Button type="submit" className="w-full" disabled={busy}>
          Entrar al CRM
        </Button>
      </form>
      <p className="mt-6 text-center text-sm text-slate-500 dark:text-slate-400">Piloto local · Usa tu cuenta de prueba.</p>
    </CenteredPage>
  );
}

export function PasswordChangePage({ name, onChange }: { name: string; onChange: (password: string) => Promise<void> }) {
  const [text, setText] = useState("");
  useFirstFocus("new-password");
  const { error, busy, submit, faults } = usePasswordSubmit(
    () => checkChangedPassword(text),
    async (password) => {
      await onChange(password);
      setText("");
    },
    "password change",
    false,
    () => ["new-password"],
  );

  return (
    <CenteredPage>
      <Wordmark size="lg" />
      <p className="mt-8 inline-flex items-center gap-1.5 text-xs font-semibold uppercase tracking-wider text-blue-600 dark:text-blue-400">
        <ShieldCheck className="h-4 w-4" />
        Seguridad
      </p>
      <h1 className="mt-2 text-2xl font-semibold tracking-tight text-slate-900 dark:text-white">Cambia tu contraseña</h1>
      <p className="mt-2 text-sm leading-relaxed text-slate-600 dark:text-slate-400">
        {"Hola " + name + ": es tu primer acceso o te dieron una clave temporal."}
      </p>
      <form className="mt-6 space-y-4" onSubmit={submit} noValidate>
        <input
          type="password"
          aria-label="Nueva contraseña"
          placeholder="Nueva contraseña (mín. 10)"
          autoComplete="new-password"
          value={text}
          {...faults.field("new-password", setText)}
          className={`w-full rounded-lg border border-slate-300 bg-white px-3 py-2.5 text-sm text-slate-900 shadow-sm outline-none placeholder:text-slate-500 focus:border-blue-500 focus:ring-4 focus:ring-blue-500/15 dark:border-slate-700 dark:bg-slate-900 dark:text-slate-100 dark:placeholder:text-slate-400 ${invalidFieldClass}`}
        />
        <FormError text={error} />
        <Button type="submit" className="w-full" disabled={busy}>
          Guardar y entrar
        </Button>
      </form>
    </CenteredPage>
  );
}
