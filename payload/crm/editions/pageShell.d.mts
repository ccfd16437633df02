// Types of pageShell.mjs for the TypeScript tests beside it.
export function asciiOnly(code: string): string;
export function literalsAsDataBlocks(code: string, literals: string[]): { code: string; blocks: string[] };
export function pageShell(html: string, options?: { literals?: string[] }): string;
