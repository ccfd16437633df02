// The inbox's breakdown table (by day or by person) and the demo's rotation editor.
import { useState } from "react";
import type { Command } from "../core/app";
import type { InboxBoard } from "./inboxBoard";
import { sortBreakdown, type ActivityRow } from "./inboxStats";
import { SmallButton } from "./salesUi";
import { activeSellers, memberLabel } from "./team";

const cell = "px-3 py-2 text-right tabular-nums";

export function BreakdownTable({
  rows,
  by,
  name,
  canChoose,
  onChoose,
}: {
  rows: readonly ActivityRow[];
  by: "day" | "owner";
  name: (key: string) => string;
  canChoose: (key: string) => boolean;
  onChoose: (key: string) => void;
}) {
  const sorted = sortBreakdown(rows, by, name);
  const title = by === "day" ? "Fecha" : "Responsable";
  return (
    <div className="space-y-2" data-testid={by === "day" ? "breakdown-day" : "breakdown-owner"}>
      {sorted.length === 0 ? (
        <p className="text-sm text-slate-500 dark:text-slate-400">Sin actividad en este periodo.</p>
      ) : (
        <div className="overflow-x-auto rounded-xl border border-slate-200 dark:border-slate-700">
          <table className="w-full min-w-[560px] text-sm">
            <thead className="bg-slate-50 text-xs font-semibold text-slate-600 dark:bg-slate-800 dark:text-slate-300">
              <tr>
                <th className="px-3 py-2 text-left">{title}</th>
                {["Altas CRM", "Reservas¹", "Teléfonos", "Mensajes", "Pendientes", "Atendidos²"].map((h) => (
                  <th key={h} className="px-3 py-2 text-right">
                    {h}
                  </th>
                ))}
              </tr>
            </thead>
            <tbody className="divide-y divide-slate-100 text-slate-700 dark:divide-slate-800 dark:text-slate-200">
              {sorted.map((r) => (
                <tr key={r.key}>
                  <td className="px-3 py-2 text-left">
                    <button
                      type="button"
                      disabled={!canChoose(r.key)}
                      onClick={() => onChoose(r.key)}
                      className="font-semibold text-indigo-700 hover:underline disabled:cursor-default disabled:text-slate-600 disabled:no-underline dark:text-indigo-300 dark:disabled:text-slate-300"
                    >
                      {name(r.key)}
                    </button>
                  </td>
                  <td className={cell}>{r.leads}</td>
                  <td className={cell}>{r.booked}</td>
                  <td className={cell}>{r.phones.size}</td>
                  <td className={cell}>{r.total}</td>
                  <td className={cell}>{r.pending}</td>
                  <td className={cell}>{r.handled}</td>
                </tr>
              ))}
            </tbody>
          </table>
        </div>
      )}
      <p className="text-xs text-slate-500 dark:text-slate-400">
        {"¹ Altas del periodo que llegaron a reserva. ² Mensajes recibidos en el periodo que ya se marcaron atendidos. " +
          (by === "day"
            ? "Solo se muestran días con actividad. Un teléfono puede aparecer en varios días."
            : "Los atendidos se atribuyen a quien registró la atención. Las demás columnas corresponden al responsable actual.")}
      </p>
    </div>
  );
}

/** The demo's seller turns for new WhatsApp numbers. Drawn afresh for each rotation version. */
export function RotationEditor({ board, send }: { board: InboxBoard; send: (command: Command) => void }) {
  const rotation = board.rotation ?? { version: 0, pool: [] };
  const sellers = activeSellers(board.team);
  const [chosen, setChosen] = useState<string[]>(() => rotation.pool.filter((id) => sellers.some((s) => s.id === id)));
  const nameOf = (id: string) => board.team.find((m) => m.id === id)?.name ?? id;
  const toggle = (id: string) => setChosen((list) => (list.includes(id) ? list.filter((x) => x !== id) : [...list, id]));
  return (
    <div className="space-y-3" data-testid="rotation-editor">
      <h3 className="text-sm font-semibold text-slate-900 dark:text-white">Turnos para nuevos números de WhatsApp</h3>
      <p className="text-xs text-slate-600 dark:text-slate-300">
        Elige a los vendedores del turno. Por cada número nuevo se crea una ficha provisional con el destino por definir. Los clientes conocidos conservan a su responsable. Si hay varias coincidencias, decide Gerencia.
      </p>
      <div className="flex flex-wrap gap-2">
        {sellers.map((s) => (
          <button
            key={s.id}
            type="button"
            aria-pressed={chosen.includes(s.id)}
            onClick={() => toggle(s.id)}
            className="rounded-full border border-slate-200 px-3 py-1 text-xs font-semibold text-slate-700 aria-pressed:border-indigo-600 aria-pressed:bg-indigo-600 aria-pressed:text-white dark:border-slate-700 dark:text-slate-200 dark:aria-pressed:border-indigo-400 dark:aria-pressed:bg-indigo-500"
          >
            {memberLabel(s, board.team)}
          </button>
        ))}
      </div>
      <p className="text-xs font-medium text-slate-700 dark:text-slate-200" data-testid="rotation-order">
        {chosen.length ? "Orden del turno · " + chosen.map(nameOf).join(" → ") : "Elige vendedores que ya hayan cambiado su clave temporal."}
      </p>
      <div className="flex flex-wrap gap-2">
        <SmallButton tone="primary" disabled={chosen.length === 0} onClick={() => send({ kind: "rotation", version: rotation.version, pool: chosen })}>
          {rotation.pool.length ? "Guardar turno" : "Activar reparto"}
        </SmallButton>
        {rotation.pool.length > 0 && <SmallButton onClick={() => send({ kind: "rotation", version: rotation.version, pool: [] })}>Pausar reparto</SmallButton>}
      </div>
    </div>
  );
}
