// Failure texts shared by every trip-file action.
export const LEAD_NOT_FOUND = "No se encontró al cliente.";
export const TRIP_ACTION_UNAVAILABLE = "Esta acción no está disponible para tu perfil o el estado del viaje.";
