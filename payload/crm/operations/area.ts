// What the operations area registers with the application: nothing yet (departures,
// passengers and money movements change through the standard update path).
import type { CrmArea } from "../core/app";

export const operationsArea: CrmArea = { name: "operaciones" };
