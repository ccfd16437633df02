// "Accesos del equipo": the administrator's list of accounts by role.
import { useState, type FormEvent } from "react";
import { Copy, KeyRound, Moon, Sun, UserMinus } from "lucide-react";
import { Button, Modal, invalidFieldClass, useFieldFaults } from "../shell/ui";
import { ROLES, TEAM_DIALOG_ROLES, roleLabel, initials } from "./roles";
import type { IssuedCredentials } from "./accountRules";
import type { Role, UserRecord } from "./types";

export interface TeamDialogProps {
  accounts: UserRecord[];
  signedIn: UserRecord;
  theme: "light" | "dark";
  onToggleTheme: () => void;
  onClose: () => void;
  onCreate: (name: string, role: Role) => Promise<IssuedCredentials | null>;
  onNewPassword: (account: UserRecord) => Promise<IssuedCredentials | null>;
  onRemove: (account: UserRecord) => void;
  onCopy: (text: string, message: string) => void;
  canRemove: (account: UserRecord) => boolean;
  credentialsText: (username: string, password: string) => string;
}

export function TeamDialog(props: TeamDialogProps) {
  const { accounts, signedIn } = props;
  const [adding, setAdding] = useState<Role | null>(null);
  const [name, setName] = useState("");
  const [busy, setBusy] = useState(false);
  const [issued, setIssued] = useState<IssuedCredentials | null>(null);
  const faults = useFieldFaults();

  async function create(e: FormEvent) {
    e.preventDefault();
    if (!adding || busy) return;
    setBusy(true);
    try {
      const result = await props.onCreate(name, adding);
      if (result) {
        setIssued(result);
        setAdding(null);
        setName("");
      } else {
        // The only refusal is a name with nothing in it.
        faults.refuse(["team-new-name"]);
      }
    } finally {
      setBusy(false);
    }
  }

  async function newPassword(account: UserRecord) {
    setBusy(true);
    try {
      const result = await props.onNewPassword(account);
      if (result) setIssued(result);
    } finally {
      setBusy(false);
    }
  }

  return (
    <Modal
      title="Accesos del equipo"
      onClose={props.onClose}
      busy={busy}
      wide
      headerExtra={
        <button
          type="button"
          onClick={props.onToggleTheme}
          aria-label={props.theme === "dark" ? "Modo claro" : "Modo oscuro"}
          title={props.theme === "dark" ? "Modo claro" : "Modo oscuro"}
          className="rounded-lg p-2 text-slate-500 hover:bg-slate-100 hover:text-slate-800 dark:hover:bg-slate-800 dark:hover:text-slate-200"
        >
          {props.theme === "dark" ? <Sun className="h-5 w-5" /> : <Moon className="h-5 w-5" />}
        </button>
      }
    >
      <p className="text-sm text-slate-600 dark:text-slate-400">{"Conectado como " + signedIn.name + " (" + roleLabel(signedIn.role) + ")"}</p>

      {issued && (
        <div className="mt-4 rounded-xl border border-emerald-300 bg-emerald-50 p-4 dark:border-emerald-800 dark:bg-emerald-950/40" data-testid="credentials-panel">
          <p className="font-semibold text-emerald-900 dark:text-emerald-200">{"Listo — pásale esto a " + issued.account.name}</p>
          <p className="text-sm text-emerald-800 dark:text-emerald-300">{roleLabel(issued.account.role)}</p>
          <div className="mt-2 rounded-lg bg-white px-3 py-2 font-mono text-sm text-slate-800 dark:bg-slate-950 dark:text-slate-200">
            <div>{"Usuario: " + issued.username}</div>
            <div>{"Contraseña: " + issued.password}</div>
          </div>
          <div className="mt-3 flex gap-2">
            <Button
              variant="secondary"
              autoFocus
              onClick={() => props.onCopy(props.credentialsText(issued.username, issued.password), "Credenciales copiadas — pásalas al vendedor")}
            >
              <Copy className="h-4 w-4" />
              Copiar
            </Button>
            <Button variant="ghost" onClick={() => setIssued(null)}>
              Cerrar
            </Button>
          </div>
        </div>
      )}

      <h3 className="mt-5 text-base font-semibold text-slate-900 dark:text-white">Equipo de la agencia</h3>
      <p className="text-sm text-slate-500 dark:text-slate-400">Las cuentas de prueba funcionan únicamente en este equipo.</p>

      <div className="mt-4 grid gap-4 md:grid-cols-2">
        {TEAM_DIALOG_ROLES.map((role) => {
          const info = ROLES[role];
          const members = accounts.filter((a) => a.role === role);
          return (
            <section key={role} className="rounded-xl border border-slate-200 p-4 dark:border-slate-800" aria-label={info.title}>
              <div className="flex items-start justify-between gap-2">
                <div>
                  <h4 className="font-semibold text-slate-900 dark:text-white">{info.title}</h4>
                  <p className="text-sm text-slate-600 dark:text-slate-400">{info.description}</p>
                  <p className="mt-0.5 text-xs text-slate-500 dark:text-slate-400">{info.sees}</p>
                </div>
                <Button
                  variant="secondary"
                  className="shrink-0 px-3 py-1.5 text-xs"
                  data-add-role={role}
                  onClick={() => {
                    setAdding(role);
                    setName("");
                    faults.clear("team-new-name");
                  }}
                >
                  + Agregar
                </Button>
              </div>
              {adding === role && (
                <form onSubmit={create} className="mt-3 space-y-2 rounded-lg bg-slate-50 p-3 dark:bg-slate-800/60">
                  <p className="text-sm font-medium text-slate-700 dark:text-slate-200">{"Nuevo " + info.title.toLowerCase()}</p>
                  <input
                    autoFocus
                    aria-label="Nombre completo"
                    placeholder="Nombre completo"
                    value={name}
                    {...faults.field("team-new-name", setName)}
                    className={`w-full rounded-lg border border-slate-300 bg-white px-3 py-2 text-sm outline-none placeholder:text-slate-500 focus:border-blue-500 focus:ring-4 focus:ring-blue-500/15 dark:border-slate-700 dark:bg-slate-900 dark:text-slate-100 dark:placeholder:text-slate-400 ${invalidFieldClass}`}
                  />
                  <div className="flex justify-end gap-2">
                    <Button
                      variant="ghost"
                      className="px-3 py-1.5"
                      onClick={() => {
                        setAdding(null);
                        // Back to the "+ Agregar" that opened the form.
                        document.querySelector<HTMLElement>(`[data-add-role="${role}"]`)?.focus();
                      }}
                    >
                      Cancelar
                    </Button>
                    <Button type="submit" className="px-3 py-1.5" disabled={busy}>
                      Crear acceso
                    </Button>
                  </div>
                </form>
              )}
              <ul className="mt-3 space-y-2">
                {members.length === 0 && <li className="text-sm italic text-slate-500 dark:text-slate-400">Nadie aún</li>}
                {members.map((a) => (
                  <li key={a.id} className="flex items-center gap-3 rounded-lg bg-slate-50 px-3 py-2 dark:bg-slate-800/50" data-account={a.username}>
                    <span className="flex h-8 w-8 shrink-0 items-center justify-center rounded-full bg-blue-100 text-xs font-semibold text-blue-700 dark:bg-blue-900/60 dark:text-blue-200">
                      {initials(a.name)}
                    </span>
                    <span className="min-w-0 flex-1">
                      <span className="block truncate text-sm font-medium text-slate-900 dark:text-slate-100">{a.name}</span>
                      <span className="block truncate text-xs text-slate-600 dark:text-slate-400">{"@" + a.username}</span>
                    </span>
                    <button
                      type="button"
                      disabled={busy}
                      onClick={() => void newPassword(a)}
                      className="inline-flex items-center gap-1 rounded-md px-2 py-1 text-xs font-medium text-slate-600 hover:bg-white hover:text-slate-900 dark:text-slate-300 dark:hover:bg-slate-900"
                    >
                      <KeyRound className="h-3.5 w-3.5" />
                      Nueva contraseña
                    </button>
                    {props.canRemove(a) && (
                      <button
                        type="button"
                        disabled={busy}
                        onClick={() => props.onRemove(a)}
                        className="inline-flex items-center gap-1 rounded-md px-2 py-1 text-xs font-medium text-red-600 hover:bg-red-50 dark:text-red-400 dark:hover:bg-red-950/40"
                      >
                        <UserMinus className="h-3.5 w-3.5" />
                        Quitar acceso
                      </button>
                    )}
                  </li>
                ))}
              </ul>
            </section>
          );
        })}
      </div>
      <p className="mt-5 text-xs text-slate-500 dark:text-slate-400">
        Los accesos se sincronizan con el servidor si tienes la nube activada (mismo equipo en todos los PCs).
      </p>
    </Modal>
  );
}
