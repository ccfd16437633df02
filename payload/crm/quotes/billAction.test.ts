import { describe, expect, it } from "vitest";
import type { AgencySnapshot } from "../core";
import { lead, snapshotWith } from "../core/app/testing/fixtures";
import { BILL_MESSAGES, billState, startingBill, validateBill } from "./billAction";
import { applyTripAction } from "./tripActions";
import { TRIP_ACTION_UNAVAILABLE } from "./tripMessages";
import type { BillingDraft } from "./types";

const draft = (fields: Partial<BillingDraft> = {}): BillingDraft => ({ type: "Factura", customer: "Andes SAC", ruc: "20123456789", address: "Av. Sol 100", reference: "", ...fields });

describe("validateBill", () => {
  it.each([
    ["a blank customer", { customer: "   " }, BILL_MESSAGES.recipient],
    ["a customer of 151 characters", { customer: "x".repeat(151) }, BILL_MESSAGES.recipient],
    ["an address of 181 characters", { address: "x".repeat(181) }, BILL_MESSAGES.recipient],
    ["a Factura with a 10-digit RUC", { ruc: "2012345678" }, BILL_MESSAGES.ruc],
    ["a Factura with letters in the RUC", { ruc: "2012345678A" }, BILL_MESSAGES.ruc],
    ["a reference without a number", { reference: "F001-" }, BILL_MESSAGES.reference],
    ["a reference in lower case", { reference: "f001-123" }, BILL_MESSAGES.reference],
    ["a series of 7 characters", { reference: "F000001-1" }, BILL_MESSAGES.reference],
    ["a blank customer before a bad RUC", { customer: "", ruc: "1" }, BILL_MESSAGES.recipient],
    ["a Boleta without RUC", { type: "Boleta" as const, ruc: "" }, ""],
    ["a Factura with its RUC and F001-123", { reference: "F001-123" }, ""],
    ["a customer of 150 and an address of 180", { customer: "x".repeat(150), address: "y".repeat(180) }, ""],
  ])("%s", (_case, fields, expected) => {
    expect(validateBill(draft(fields))).toBe(expected);
  });
});

describe("bill", () => {
  const booked = (id: string) => lead(id, { name: "Cliente " + id, stage: "reserva_confirmada" });
  const snapshot = snapshotWith({ leads: [booked("a"), booked("b")] });
  const bill = (s: AgencySnapshot, id: string, d: BillingDraft) => applyTripAction(s, id, "finanzas", "Fina", { kind: "bill", bill: d });

  it("saves a draft with its note, then a registered reference locks it; the reference is unique across trips", () => {
    const first = bill(snapshot, "a", draft({ type: "Boleta", ruc: "99", customer: "  Ana  " }));
    if ("error" in first) throw new Error(first.error);
    const a = first.snapshot.leads[0];
    expect(a.trip?.bill).toEqual({ type: "Boleta", customer: "Ana", ruc: "", address: "Av. Sol 100", reference: "" });
    expect(a.trip?.quotes).toEqual([]);
    expect(a.interactions[0]).toMatchObject({ notes: "Borrador de boleta", createdBy: "Fina" });
    expect(billState(a.trip?.bill)).toBe("Borrador guardado");

    const issued = bill(first.snapshot, "a", draft({ reference: "F001-123" }));
    if ("error" in issued) throw new Error(issued.error);
    const locked = issued.snapshot.leads[0];
    expect(locked.interactions[0].notes).toBe("Referencia externa registrada");
    expect(billState(locked.trip?.bill)).toBe("Referencia externa registrada");
    expect(bill(issued.snapshot, "a", draft())).toEqual({ error: TRIP_ACTION_UNAVAILABLE });
    expect(bill(issued.snapshot, "b", draft({ reference: "F001-123" }))).toEqual({ error: BILL_MESSAGES.taken });
    expect(bill(issued.snapshot, "b", draft({ reference: "F001-124" }))).toHaveProperty("snapshot");
  });

  it("refuses what validateBill refuses, leaving the snapshot alone", () => {
    expect(bill(snapshot, "a", draft({ ruc: "1234567890" }))).toEqual({ error: BILL_MESSAGES.ruc });
    expect(snapshot.leads[0].trip).toBeUndefined();
  });

  it("the form starts from the stored draft, else a Factura for the lead's name", () => {
    expect(startingBill(undefined, "Ana")).toEqual({ type: "Factura", customer: "Ana", ruc: "", address: "", reference: "" });
    expect(startingBill(draft(), "Ana")).toEqual(draft());
    expect(billState(undefined)).toBe("Por preparar");
  });
});
