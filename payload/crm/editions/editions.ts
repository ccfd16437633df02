// The handful of build settings in which the two CRM editions differ.
import editions from "./editions.json";

export type EditionName = keyof typeof editions;

export interface EditionSettings {
  name: EditionName;
  /** Page title of the edition's HTML file. */
  title: string;
  /** File name under which the edition is installed. */
  fileName: string;
}

export function editionSettings(name: string): EditionSettings {
  if (!Object.prototype.hasOwnProperty.call(editions, name)) {
    throw new Error(`Edición desconocida: "${name}" (use "demo" o "local")`);
  }
  return { name: name as EditionName, ...editions[name as EditionName] };
}

export const editionNames = Object.keys(editions) as EditionName[];
