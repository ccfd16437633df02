// Small records for the tests of the running CRM: the unit tests use them as they are and the
// browser tests store them (through `storedSnapshot`) as a copy already in use would hold them.
import type { AgencySnapshot, LeadRecord, PagoRecord, SalidaRecord } from "../../index";
import { normaliseSnapshot } from "../../index";

export function lead(id: string, fields: Partial<LeadRecord> = {}): LeadRecord {
  return {
    id,
    name: "Cliente " + id,
    origin: "WhatsApp",
    stage: "nuevo",
    numPassengers: 2,
    value: 0,
    currency: "USD",
    preferredLanguage: "Español",
    dietaryRestrictions: [],
    tags: [],
    interactions: [],
    createdAt: "2026-01-01T12:00:00.000Z",
    ...fields,
  };
}

export function payment(leadId: string, amount: number, fields: Partial<PagoRecord> = {}): PagoRecord {
  return {
    id: "p-" + leadId + "-" + amount,
    date: "2026-01-05",
    type: "Pago Cliente - Saldo",
    concept: "Saldo",
    amount,
    currency: "USD",
    exchange_rate: 3.75,
    amount_usd: amount,
    amount_pen: amount * 3.75,
    method: "Transferencia",
    status: "Pagado",
    leadId,
    createdAt: "2026-01-05T12:00:00.000Z",
    ...fields,
  } as PagoRecord;
}

export function salida(id: string, fields: Partial<SalidaRecord> = {}): SalidaRecord {
  return { id, code: "S-" + id, tourId: "", departureDate: "2026-02-01", type: "Salida programada", status: "Planificada", capacity: 12, checklist: {}, custom_data: {}, createdAt: "2026-01-01T00:00:00.000Z", ...fields } as SalidaRecord;
}

/** The snapshot as stored: empty lists but for the given parts, nothing filled in. */
export function storedSnapshot(parts: Record<string, unknown> = {}) {
  return { leads: [], passengers: [], salidas: [], pagos: [], tours: [], ...parts };
}

export function snapshotWith(parts: Partial<AgencySnapshot>): AgencySnapshot {
  return normaliseSnapshot(storedSnapshot(parts));
}
