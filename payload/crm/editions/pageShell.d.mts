// Types of pageShell.mjs for the TypeScript tests beside it.
export function asciiOnly(code: string): string;
export function plainQuotes(code: string, literals: string[]): string;
export function pageShell(html: string, options?: { literals?: string[] }): string;
