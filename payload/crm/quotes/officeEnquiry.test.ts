import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { setClock } from "../core";
import { lead, snapshotWith } from "../core/app/testing/fixtures";
import { OFFICE_MESSAGES, addOfficeEnquiry } from "./officeEnquiry";

const NOW = "2030-01-10T15:00:00.000Z";
beforeEach(() => setClock(NOW));
afterEach(() => setClock(null));

const open = lead("open", { name: "Rosa Abierta", phone: "+51 999 111 222", email: "Rosa@Correo.pe" });
const booked = lead("booked", { name: "Hugo Reservado", stage: "reserva_confirmada", phone: "+51 988 000 111" });
const lost = lead("lost", { name: "Lía Perdida", stage: "perdido", email: "lia@correo.pe" });
const snapshot = snapshotWith({ leads: [open, booked, lost] });
const visible = [open, booked, lost];
const add = (name: string, phone: string, email = "") => addOfficeEnquiry(snapshot, visible, { name, phone, email }, "Sofía Ventas");

describe("office enquiry", () => {
  it.each([
    ["no name", "  ", "+51 987 654 321", "", OFFICE_MESSAGES.contact],
    ["neither phone nor e-mail", "Ana", " ", " ", OFFICE_MESSAGES.contact],
    ["letters in the phone", "Ana", "+51 987 ABC 321", "", OFFICE_MESSAGES.phone],
    ["a plus inside the phone", "Ana", "51+987654321", "", OFFICE_MESSAGES.phone],
    ["a tab between the digits", "Ana", "+51\t987 654 321", "", OFFICE_MESSAGES.phone],
    ["7 digits", "Ana", "987 6543", "", OFFICE_MESSAGES.phone],
    ["16 digits", "Ana", "+51 9876 5432 1098 76", "", OFFICE_MESSAGES.phone],
    ["a name over 120 characters", "A".repeat(121), "987654321", "", OFFICE_MESSAGES.contact],
  ])("refuses %s", (_case, name, phone, email, message) => {
    expect(add(name, phone, email)).toEqual({ error: message });
  });

  it.each([
    ["the same number with dots and no spaces", "+51.999.111.222", ""],
    ["the same number written with parentheses", "(51) 999-111-222", ""],
    ["the same e-mail in another case", "", " rosa@correo.PE "],
  ])("offers the open enquiry for %s", (_case, phone, email) => {
    expect(add("Rosa", phone, email)).toEqual({ existing: open });
  });

  it("does not match the number without its country code, nor booked or lost leads", () => {
    for (const [phone, email] of [["999 111 222", ""], ["+51 988 000 111", ""], ["", "lia@correo.pe"]]) {
      expect("snapshot" in add("Otra Persona", phone, email), phone || email).toBe(true);
    }
  });

  it("adds the lead first, from the office, assigned to the person at the counter", () => {
    const result = add("  Ana Mostrador ", " +51 987 654 321 ", "");
    if (!("snapshot" in result)) throw new Error("not added");
    expect(result.snapshot.leads.map((l) => l.id)).toEqual([result.leadId, "open", "booked", "lost"]);
    expect(result.snapshot.leads[0]).toMatchObject({
      name: "Ana Mostrador",
      phone: "+51 987 654 321",
      origin: "Oficina",
      numPassengers: 1,
      stage: "nuevo",
      value: 0,
      currency: "PEN",
      createdAt: NOW,
      assignedTo: "Sofía Ventas",
      interactions: [],
      tags: [],
    });
    expect(result.snapshot.leads[0].email).toBeUndefined();
  });
});
