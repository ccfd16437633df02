// Failure texts shared by every trip-file action.
export const LEAD_NOT_FOUND = "No se encontró al cliente.";
export const TRIP_ACTION_UNAVAILABLE = "Esta acción no está disponible para tu perfil o el estado del viaje.";
export const TRIP_TOOL_UNAVAILABLE = "Acción no disponible para este perfil o viaje.";

/** What the status line says after an accepted action, by kind. */
export const TRIP_ACTION_DONE: Readonly<Record<string, string>> = {
  waConsent: "Flujo configurado.",
  waSimulate: "Simulación actualizada.",
  waStop: "Flujo detenido.",
  stock: "Disponibilidad registrada.",
  allocate: "Cupos actualizados.",
  commission: "Comisión registrada como gasto pendiente.",
  portalOpen: "Acceso creado.",
  portalClose: "Acceso revocado.",
  expense: "Gasto registrado por pagar.",
  settle: "Pago del gasto registrado.",
  voidCost: "Gasto anulado. El historial se conserva.",
  quote: "Propuesta guardada.",
  book: "Reserva confirmada. Los servicios están por solicitar. El cobro sigue pendiente.",
  pay: "Cobro registrado.",
  notice: "Aviso guardado. Falta entregarlo.",
  done: "Entrega manual registrada.",
  bill: "Datos de facturación guardados.",
};

/** What the status line says after a refusal that carries no message of its own. */
export const TRIP_ACTION_FAILED = "Revisa los datos.";

/** The status line's text for an action's result (null = accepted). */
export function tripActionReport(kind: string, failure: string | null): { text: string; ok: boolean } {
  if (failure === null) return { text: Object.prototype.hasOwnProperty.call(TRIP_ACTION_DONE, kind) ? TRIP_ACTION_DONE[kind] : "", ok: true };
  return { text: failure || TRIP_ACTION_FAILED, ok: false };
}
