// Tying a message to an existing lead, and recording that it was handled.
import type { AgencySnapshot } from "../core";
import { fieldText, todayLima } from "../core";
import type { Command, CommandResult } from "../core/app";
import { normaliseWhatsAppNumber } from "../quotes";
import { openChat, refuse, withChats, type InboxRuleContext } from "./inboxRules";

/** An administrator ties an unlinked message to the client with the same WhatsApp number. */
export function linkChat(snapshot: AgencySnapshot, command: Command, { board }: InboxRuleContext): CommandResult {
  const chat = openChat(board, command.id);
  if (!chat || !board.admin || fieldText(chat.leadId)) return refuse();
  const number = normaliseWhatsAppNumber(chat.phone);
  const client = board.clients.find((c) => c.id === command.ref);
  if (!client || !number || client.whatsapp !== number) return refuse();
  return { snapshot: withChats(snapshot, (c) => (c.id === chat.id ? { ...c, leadId: client.id } : c)) };
}

/** A message of a lead is marked handled by the signed-in account, with the answer given. */
export function resolveChat(snapshot: AgencySnapshot, command: Command, { board, account }: InboxRuleContext): CommandResult {
  const chat = openChat(board, command.id);
  const leadId = fieldText(chat?.leadId);
  if (!chat || !leadId || !board.clients.some((c) => c.id === leadId)) return refuse();
  const answer = typeof command.answer === "string" ? command.answer : "";
  const done = todayLima();
  return { snapshot: withChats(snapshot, (c) => (c.id === chat.id ? { ...c, done, authorId: account.id, author: account.name, answer } : c)) };
}
