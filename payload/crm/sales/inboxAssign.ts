// Giving an inbox client an owner: reassigning a lead, or creating the lead of a new number.
import type { AgencySnapshot } from "../core";
import { fieldText } from "../core";
import type { Command, CommandResult } from "../core/app";
import { normaliseWhatsAppNumber } from "../quotes";
import { isActiveMember, newInboxLead, openChat, refuse, type InboxRuleContext } from "./inboxRules";

/** The lead gets the new owner; its inbox version goes up, so a form prepared before fails. */
export function assignLead(snapshot: AgencySnapshot, command: Command, { board }: InboxRuleContext): CommandResult {
  const { id, owner, version } = command;
  if (!board.admin || !isActiveMember(board, owner)) return refuse();
  const client = board.clients.find((c) => c.id === id);
  if (!client || client.version !== version || client.owner === owner) return refuse();
  const leads = snapshot.leads.map((l) => (l.id === client.id ? { ...l, assignedTo: owner, inboxVersion: client.version + 1 } : l));
  return { snapshot: { ...snapshot, leads } };
}

/** A lead for a message from an unknown number; the number's other open messages join it. */
export function intakeChat(snapshot: AgencySnapshot, command: Command, { board }: InboxRuleContext): CommandResult {
  if (!board.admin || !isActiveMember(board, command.owner)) return refuse();
  const chat = openChat(board, command.id);
  if (!chat || fieldText(chat.leadId)) return refuse();
  const number = normaliseWhatsAppNumber(chat.phone);
  if (!number || board.clients.some((c) => c.whatsapp === number)) return refuse();
  const name = fieldText(command.name).trim();
  const destination = fieldText(command.destination).trim();
  if (!name || !destination) return refuse();
  const lead = newInboxLead(chat.phone, command.owner, name, destination);
  const conversations = snapshot.conversations.map((c) =>
    c.phone === chat.phone && !fieldText(c.done) && !fieldText(c.leadId) ? { ...c, leadId: lead.id } : c,
  );
  return { snapshot: { ...snapshot, leads: [lead, ...snapshot.leads], conversations } };
}
