// Plain forms of typed text used to compare and to build addresses: accents
// dropped, letter case folded, symbols collapsed.
import { withoutAccents } from "../core";


/** Accents dropped and lower-cased; every run of characters other than a-z and 0-9 becomes `separator`. */
export function asciiWords(text: string, separator: string): string {
  return withoutAccents(text).toLowerCase().replace(/[^a-z0-9]+/g, separator);
}

/** The first `length` UTF-16 units of a text, without leaving half of a surrogate pair at the end. */
export function cutText(text: string, length: number): string {
  const cut = text.slice(0, length);
  return /[\uD800-\uDBFF]$/.test(cut) ? cut.slice(0, -1) : cut;
}
