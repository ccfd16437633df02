// Long lists of leads are drawn a page at a time; "Mostrar N más · quedan M" draws the next page.

export interface LeadPage<T> {
  /** The leads to draw: the first `limit` of the list. */
  visible: T[];
  /** How many are drawn; a kept lead past the shown count stretches it to include that lead. */
  limit: number;
  /** The text of the button that draws the next page; "" when every lead is drawn. */
  moreLabel: string;
}

/**
 * The first `shown` leads of `list`, stretched so that every lead of `keepIds` (one just created,
 * one whose card or dialog is open) is drawn even when it sits past the page.
 */
export function leadPage<T extends { id: string }>(list: T[], shown: number, page: number, keepIds: readonly string[] = []): LeadPage<T> {
  let limit = shown;
  for (const id of keepIds) if (id) limit = Math.max(limit, list.findIndex((l) => l.id === id) + 1);
  const visible = list.length > limit ? list.slice(0, limit) : list;
  const left = list.length - visible.length;
  return { visible, limit, moreLabel: left > 0 ? `Mostrar ${Math.min(page, left)} más · quedan ${left}` : "" };
}
