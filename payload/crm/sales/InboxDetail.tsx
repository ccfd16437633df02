// The right-hand side of the inbox: who the selected entry is, who owns it, the forms that give
// it an owner or a lead, the message thread and the recorded answer.
import { useEffect, useRef, useState, type FormEvent } from "react";
import type { ConversationRecord } from "../core";
import { fieldText, formatDate } from "../core";
import type { Command } from "../core/app";
import type { InboxBoard, InboxClient } from "./inboxBoard";
import { chatThread, chatWhen, inboxStageLabel, ownerLabel } from "./inboxList";
import { isHandled } from "./inboxStats";
import { normaliseWhatsAppNumber } from "../quotes";
import { ChoiceSelect, FieldLabel, SmallButton, inputClass } from "./salesUi";
import { memberLabel } from "./team";

export const NO_SENDING_NOTE = "En este entorno solo se registra la atención. No se envían mensajes.";

interface DetailProps {
  board: InboxBoard;
  client: InboxClient | undefined;
  chat: ConversationRecord | undefined;
  send: (command: Command) => void;
  openTripFile: (leadId: string) => void;
  /** The answer being written for each message, kept while the screen is open. */
  answers: Record<string, string>;
  setAnswer: (chatId: string, text: string) => void;
  /** After "Marcar atendido": the selection goes back to the list's first entry. */
  onResolved: () => void;
}

function AssignForm({ board, client, send }: { board: InboxBoard; client: InboxClient; send: (command: Command) => void }) {
  const [owner, setOwner] = useState("");
  const candidates = board.team.filter((m) => m.active && m.id !== client.owner);
  if (candidates.length === 0) return <p className="text-xs text-slate-500 dark:text-slate-400">Agrega vendedores activos en Equipo para repartir las consultas.</p>;
  const submit = (e: FormEvent) => {
    e.preventDefault();
    const member = candidates.find((m) => m.id === owner);
    if (!member) return;
    if (!window.confirm(`¿Asignar el expediente de ${client.name} a ${member.name}? Se transfiere el acceso a la ficha y a los mensajes vinculados.`)) return;
    send({ kind: "assign", id: client.id, owner: member.id, version: client.version });
    setOwner("");
  };
  const label = "Asignar a un responsable para " + client.name;
  return (
    <form onSubmit={submit} className="flex flex-wrap items-end gap-2" data-testid="assign-form">
      <label className="min-w-0 flex-1">
        <span className="sr-only">{label}</span>
        <ChoiceSelect
          aria-label={label}
          required
          value={owner}
          onChange={(e) => setOwner(e.target.value)}
          empty={client.owner ? "Cambiar responsable" : "Elegir responsable"}
          options={candidates.map((m) => ({ value: m.id, label: memberLabel(m, board.team) }))}
        />
      </label>
      <SmallButton type="submit" tone="primary" disabled={!owner}>
        {client.owner ? "Reasignar" : "Asignar"}
      </SmallButton>
    </form>
  );
}

function LinkForm({ board, chat, matches, send }: { board: InboxBoard; chat: ConversationRecord; matches: InboxClient[]; send: (command: Command) => void }) {
  const [ref, setRef] = useState("");
  const submit = (e: FormEvent) => {
    e.preventDefault();
    if (ref) send({ kind: "link", id: chat.id, ref });
  };
  return (
    <form onSubmit={submit} className="space-y-2" data-testid="link-form">
      <p className="text-sm font-semibold text-slate-900 dark:text-white">Verifica el expediente para este mensaje</p>
      <ChoiceSelect
        aria-label="Expediente del mensaje"
        required
        value={ref}
        onChange={(e) => setRef(e.target.value)}
        empty="Elegir expediente"
        options={matches.map((c) => ({ value: c.id, label: [c.name, c.route, formatDate(c.created), ownerLabel(c.owner, board)].join(" · ") }))}
      />
      <SmallButton type="submit" tone="primary" disabled={!ref}>
        Vincular mensaje
      </SmallButton>
    </form>
  );
}

function IntakeForm({ board, chat, send }: { board: InboxBoard; chat: ConversationRecord; send: (command: Command) => void }) {
  const [name, setName] = useState("");
  const [destination, setDestination] = useState("Por definir");
  const [owner, setOwner] = useState("");
  const members = board.team.filter((m) => m.active);
  const ready = name.trim() !== "" && destination.trim() !== "" && owner !== "";
  const submit = (e: FormEvent) => {
    e.preventDefault();
    if (ready) send({ kind: "intake", id: chat.id, version: 1, name: name.trim(), destination: destination.trim(), owner });
  };
  return (
    <form onSubmit={submit} className="space-y-2.5" data-testid="intake-form">
      <p className="text-xs text-slate-600 dark:text-slate-300">Se vincularán los mensajes pendientes de este número que aún no tienen ficha.</p>
      <div>
        <FieldLabel htmlFor="intake-name">Cliente</FieldLabel>
        <input id="intake-name" className={inputClass} required maxLength={120} pattern=".*\S.*" value={name} onChange={(e) => setName(e.target.value)} />
      </div>
      <div>
        <FieldLabel htmlFor="intake-destination">Destino</FieldLabel>
        <input id="intake-destination" className={inputClass} required maxLength={150} pattern=".*\S.*" value={destination} onChange={(e) => setDestination(e.target.value)} />
      </div>
      <div>
        <FieldLabel htmlFor="intake-owner">Responsable</FieldLabel>
        <ChoiceSelect id="intake-owner" required value={owner} onChange={(e) => setOwner(e.target.value)} empty="Elegir responsable" options={members.map((m) => ({ value: m.id, label: memberLabel(m, board.team) }))} />
      </div>
      <SmallButton type="submit" tone="primary" disabled={!ready}>
        Crear ficha y asignar
      </SmallButton>
    </form>
  );
}

function Thread({ board, chat }: { board: InboxBoard; chat: ConversationRecord }) {
  const box = useRef<HTMLDivElement>(null);
  const thread = chatThread(board.chats, chat);
  useEffect(() => {
    // The box is the messages' offset parent: a message's offsetTop is its place in the box.
    const selected = box.current?.querySelector<HTMLElement>("[data-selected]");
    if (box.current && selected) box.current.scrollTop = selected.offsetTop - (parseFloat(getComputedStyle(box.current).paddingTop) || 0);
  }, [chat.id]);
  return (
    <div className="space-y-2">
      <p className="text-xs font-medium text-slate-500 dark:text-slate-400">Historial completo · El mensaje seleccionado aparece resaltado.</p>
      <div ref={box} className="relative max-h-80 space-y-2 overflow-y-auto rounded-xl bg-slate-50 p-3 dark:bg-slate-950/60" data-testid="inbox-thread">
        {thread.map((m) => {
          const selected = m.id === chat.id;
          return (
            <div key={m.id} className="space-y-1.5" {...(selected ? { "data-selected": "" } : {})}>
              <div
                className={`max-w-[85%] rounded-2xl rounded-tl-sm px-3 py-2 text-sm shadow-sm ${
                  selected ? "bg-amber-50 text-slate-900 ring-2 ring-amber-400 dark:bg-amber-500/15 dark:text-amber-50" : "bg-white text-slate-800 dark:bg-slate-800 dark:text-slate-100"
                }`}
              >
                <p className="whitespace-pre-wrap break-words">{m.message}</p>
                <p className="mt-1 text-[11px] text-slate-500 dark:text-slate-400">{chatWhen(m) + (selected ? " · Seleccionado" : "")}</p>
              </div>
              {isHandled(m) && (
                <div className="ml-auto max-w-[85%] rounded-2xl rounded-tr-sm bg-emerald-600 px-3 py-2 text-sm text-white shadow-sm dark:bg-emerald-700">
                  <p className="whitespace-pre-wrap break-words">{fieldText(m.answer) || "Atendido sin respuesta escrita"}</p>
                  <p className="mt-1 text-[11px] text-emerald-50">{fieldText(m.author) + " · " + formatDate(fieldText(m.done))}</p>
                </div>
              )}
            </div>
          );
        })}
      </div>
    </div>
  );
}

function AnswerBox({ chat, send, answer, setAnswer, onResolved }: { chat: ConversationRecord } & Pick<DetailProps, "send" | "onResolved"> & { answer: string; setAnswer: (text: string) => void }) {
  const [status, setStatus] = useState("");
  const copy = async () => {
    try {
      await navigator.clipboard.writeText(answer);
      setStatus("Respuesta copiada.");
    } catch {
      setStatus("Selecciona el texto para copiarlo.");
    }
  };
  const resolve = () => {
    if (!window.confirm("¿Ya atendiste el mensaje? Este registro es interno y no envía la respuesta.")) return;
    send({ kind: "resolve", id: chat.id, answer: answer.trim() });
    setAnswer("");
    onResolved();
  };
  return (
    <div className="space-y-2">
      <FieldLabel htmlFor="inbox-answer">Respuesta del asesor</FieldLabel>
      <textarea
        id="inbox-answer"
        rows={3}
        maxLength={1600}
        placeholder="Escribe una respuesta para este mensaje"
        className={inputClass}
        value={answer}
        onChange={(e) => setAnswer(e.target.value)}
      />
      <div className="flex flex-wrap gap-2">
        <SmallButton disabled={answer === ""} onClick={() => void copy()}>
          Copiar
        </SmallButton>
        <SmallButton tone="primary" onClick={resolve}>
          Marcar atendido
        </SmallButton>
      </div>
      <p className="text-xs text-slate-500 dark:text-slate-400" role="status">
        {status || NO_SENDING_NOTE}
      </p>
    </div>
  );
}

export function InboxDetail({ board, client, chat, send, openTripFile, answers, setAnswer, onResolved }: DetailProps) {
  const phone = chat ? chat.phone : client?.phone.replace(/^\+/, "") ?? "";
  const source = client?.acquisition?.source;
  const matches = chat && !client ? board.clients.filter((c) => c.whatsapp !== "" && c.whatsapp === normaliseWhatsAppNumber(chat.phone)) : [];
  const open = chat !== undefined && !isHandled(chat);
  return (
    <div className="space-y-4" data-testid="inbox-detail">
      <div className="space-y-1">
        <h2 className="text-lg font-semibold text-slate-900 dark:text-white">{client?.name ?? "Sin ficha vinculada"}</h2>
        <p className="text-sm text-slate-600 dark:text-slate-300">{"+" + phone + " · " + (client?.route ?? "Consulta de WhatsApp")}</p>
        {source && <p className="text-xs text-slate-500 dark:text-slate-400">{"Campaña · " + source + " / " + fieldText(client?.acquisition?.tag)}</p>}
        {client && <p className="text-xs text-slate-500 dark:text-slate-400">{formatDate(client.created) + " · " + client.origin + " · " + inboxStageLabel(client.stage)}</p>}
        {client && (
          <div className="pt-1">
            <SmallButton onClick={() => openTripFile(client.id)}>Expediente</SmallButton>
          </div>
        )}
      </div>
      {board.admin && client && (
        <div className="space-y-2 rounded-xl border border-slate-200 p-3 dark:border-slate-700">
          <p className="text-sm text-slate-700 dark:text-slate-200" data-testid="current-owner">
            {"Responsable actual · " + ownerLabel(client.owner, board)}
          </p>
          <AssignForm key={client.id + ":" + client.version} board={board} client={client} send={send} />
        </div>
      )}
      {board.admin && chat && open && !fieldText(chat.leadId) && (
        <div className="rounded-xl border border-slate-200 p-3 dark:border-slate-700">
          {matches.length > 0 ? <LinkForm key={chat.id} board={board} chat={chat} matches={matches} send={send} /> : <IntakeForm key={chat.id} board={board} chat={chat} send={send} />}
        </div>
      )}
      {chat && <Thread board={board} chat={chat} />}
      {chat && open && client && (
        <AnswerBox key={chat.id} chat={chat} send={send} answer={answers[chat.id] ?? ""} setAnswer={(text) => setAnswer(chat.id, text)} onResolved={onResolved} />
      )}
    </div>
  );
}
