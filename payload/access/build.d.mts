// Types of the access page build step (build.mjs), for the tests that drive it.
export interface Offices {
  prod: string;
  test: string;
}
export const DEFAULT_OFFICES: Readonly<Offices>;
export function checkOrigin(value: unknown, setting: string): string;
export function officesFromEnv(env?: Record<string, string | undefined>): Offices;
export function productVersion(): string;
export function inlineScript(html: string): string;
export function scriptHash(script: string): string;
export function buildAccessPage(settings: Offices & { version: string }): string;
export function writeAccessPage(output: string, offices?: Offices): boolean;
