// The demo's practice arrivals: a simulated WhatsApp message from a new number, handed to the
// next seller of the rotation, and the rotation's pool.
import type { AgencySnapshot, DemoRotation } from "../core";
import { limaDateTimeSeconds, nowMs } from "../core";
import type { Command, CommandResult } from "../core/app";
import type { InboxBoard } from "./inboxBoard";
import { DEMO_ARRIVALS_USED, DEMO_ARRIVAL_LIMIT, isActiveSeller, newInboxLead, refuse, type InboxRuleContext } from "./inboxRules";

export const ARRIVAL_PREFIX = "arrival-";
export const ARRIVAL_MESSAGE = "¿Hay salidas a Cusco el próximo mes?";
/** The simulated senders' numbers: these digits followed by the arrival's number in two digits. */
const ARRIVAL_NUMBER_BASE = "120255501";

/** The rotation of an administrator's demo board; undefined on any other board. */
function practiceRotation(board: InboxBoard): DemoRotation | undefined {
  return board.admin && board.demo ? board.rotation : undefined;
}

/** The next receiver: the pool from just after the last receiver, first active seller. */
export function nextReceiver(rotation: DemoRotation, board: InboxBoard): string | undefined {
  const pool = rotation.pool;
  const start = rotation.last === undefined ? 0 : pool.indexOf(rotation.last) + 1;
  const turn = [...pool.slice(start), ...pool.slice(0, start)];
  return turn.find((id) => isActiveSeller(board, id));
}

export function simulateArrival(snapshot: AgencySnapshot, _command: Command, { board }: InboxRuleContext): CommandResult {
  const rotation = practiceRotation(board);
  if (!rotation) return refuse();
  const n = snapshot.conversations.filter((c) => String(c.id).startsWith(ARRIVAL_PREFIX)).length;
  if (n >= DEMO_ARRIVAL_LIMIT) return refuse(DEMO_ARRIVALS_USED);
  const digits = ARRIVAL_NUMBER_BASE + String(n).padStart(2, "0");
  const receiver = nextReceiver(rotation, board);
  const lead = receiver ? newInboxLead(digits, receiver, "Consulta WhatsApp · " + digits.slice(-4), "Por definir") : undefined;
  const chat = { id: ARRIVAL_PREFIX + n, phone: digits, leadId: lead?.id ?? "", message: ARRIVAL_MESSAGE, at: limaDateTimeSeconds(nowMs()) };
  const next: AgencySnapshot = {
    ...snapshot,
    leads: lead ? [lead, ...snapshot.leads] : snapshot.leads,
    conversations: [chat, ...snapshot.conversations],
  };
  if (receiver) next.demoRotation = { ...rotation, last: receiver };
  return { snapshot: next };
}

export function changeRotation(snapshot: AgencySnapshot, command: Command, { board }: InboxRuleContext): CommandResult {
  const rotation = practiceRotation(board);
  const pool = command.pool;
  if (!rotation || command.version !== rotation.version || !Array.isArray(pool)) return refuse();
  if (new Set(pool).size !== pool.length || !pool.every((id) => isActiveSeller(board, id))) return refuse();
  return { snapshot: { ...snapshot, demoRotation: { ...rotation, version: rotation.version + 1, pool: [...(pool as string[])] } } };
}
