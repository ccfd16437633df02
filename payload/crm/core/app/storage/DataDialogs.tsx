// Dialogs of the data tools: workbook import confirmation and the operational reset.
import { useState, type FormEvent } from "react";
import { IS_DEMO } from "../edition";
import { Button, Modal, invalidFieldClass, useFieldFaults } from "../shell/ui";

/** The demo's account has no password; its data return by reloading the page. */
const DEMO_RESET_TEXT =
  "En la demo no hay contraseña: para volver a los datos de ejemplo usa «Reiniciar demo» en el menú de tu cuenta.";

export function WorkbookImportDialog({ fileName, onCancel, onConfirm }: { fileName: string; onCancel: () => void; onConfirm: () => Promise<void> }) {
  const [working, setWorking] = useState(false);
  async function confirm() {
    setWorking(true);
    try {
      await onConfirm();
    } finally {
      setWorking(false);
    }
  }
  return (
    <Modal title="Importar Excel" onClose={onCancel} busy={working}>
      <p className="text-[15px] font-medium text-slate-900 dark:text-slate-100">{"¿Importar " + fileName + "?"}</p>
      <p className="mt-2 text-sm leading-relaxed text-slate-600 dark:text-slate-400">
        Esto <strong className="font-semibold text-red-600 dark:text-red-400">reemplaza</strong> todos los datos actuales del CRM con los del archivo Excel. La
        sincronización automática se pausará 5 minutos para no sobrescribir la importación.
      </p>
      <div className="mt-6 flex justify-end gap-2">
        <Button variant="secondary" disabled={working} onClick={onCancel}>
          Cancelar
        </Button>
        <Button disabled={working} onClick={() => void confirm()}>
          {working ? "Importando..." : "Sí, importar"}
        </Button>
      </div>
    </Modal>
  );
}

export function ResetDialog({ onClose, onSubmit }: { onClose: () => void; onSubmit: (password: string) => Promise<boolean> }) {
  const [password, setPassword] = useState("");
  const [busy, setBusy] = useState(false);
  const faults = useFieldFaults();
  function close() {
    setPassword("");
    onClose();
  }
  async function submit(e: FormEvent) {
    e.preventDefault();
    setBusy(true);
    let done = false;
    try {
      done = await onSubmit(password);
      if (done) setPassword("");
    } finally {
      setBusy(false);
    }
    if (!done) faults.refuse(["reset-password"]);
  }
  const explanation = (
    <p className="text-sm leading-relaxed text-slate-600 dark:text-slate-400">
      Se eliminarán todos los leads, pasajeros, salidas y pagos. El catálogo de tours y los campos dinámicos se conservan.
    </p>
  );
  if (IS_DEMO) {
    return (
      <Modal title="Confirmar reinicio de datos operativos" onClose={close}>
        {explanation}
        <p className="mt-3 rounded-lg bg-amber-50 px-3 py-2.5 text-sm leading-relaxed text-amber-900 dark:bg-amber-500/10 dark:text-amber-200" data-testid="demo-reset-note">
          {DEMO_RESET_TEXT}
        </p>
        <div className="mt-6 flex justify-end">
          <Button variant="secondary" onClick={close}>
            Entendido
          </Button>
        </div>
      </Modal>
    );
  }
  return (
    <Modal title="Confirmar reinicio de datos operativos" onClose={close} busy={busy}>
      {explanation}
      <form onSubmit={submit} className="mt-4 space-y-3">
        <label className="block">
          <span className="mb-1.5 block text-sm font-medium text-slate-700 dark:text-slate-300">Ingresa tu contraseña de administrador para confirmar:</span>
          <input
            type="password"
            autoFocus
            value={password}
            {...faults.field("reset-password", setPassword)}
            className={`w-full rounded-lg border border-slate-300 bg-white px-3 py-2.5 text-[15px] outline-none focus:border-blue-500 focus:ring-4 focus:ring-blue-500/15 dark:border-slate-700 dark:bg-slate-900 dark:text-slate-100 ${invalidFieldClass}`}
          />
        </label>
        <div className="flex justify-end gap-2 pt-2">
          <Button variant="secondary" onClick={close} disabled={busy}>
            Cancelar
          </Button>
          <Button type="submit" className="bg-red-600 hover:bg-red-700" disabled={busy}>
            Confirmar reinicio
          </Button>
        </div>
      </form>
    </Modal>
  );
}
