// The three groups of roles a trip file speaks of. Administrators belong to each of them.

/** Administrators and sellers: they quote, book and write to the traveller. */
export const sellsTrips = (role: string): boolean => role === "admin" || role === "ventas";

/** Administrators and the finance role: collections, billing, costs and commissions. */
export const handlesTripMoney = (role: string): boolean => role === "admin" || role === "finanzas";

/** Administrators and operations: supplier allotments. */
export const runsTripOperations = (role: string): boolean => role === "admin" || role === "operaciones";
