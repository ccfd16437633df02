// Which root view the page address asks for, checked once at start-up.

export interface StartRoute {
  /** Show the public quote-request page. */
  lead: boolean;
  /** Show the public passenger page for this departure id. */
  paxId: string | null;
}

const CRM: StartRoute = { lead: false, paxId: null };

export function routeFromHash(hash: string): StartRoute {
  let text = hash;
  if (text.startsWith("#/")) text = text.slice(2);
  else if (text.startsWith("#")) text = text.slice(1);
  text = text.toLowerCase();
  if (!text) return CRM;
  if (["cotizar", "cotizacion", "lead"].some((p) => text.startsWith(p))) return { lead: true, paxId: null };
  for (const prefix of ["pasajero/", "pax/"]) {
    if (text.startsWith(prefix)) {
      const id = text.slice(prefix.length).split("/")[0].split("?")[0];
      if (id) return { lead: false, paxId: id };
    }
  }
  return CRM;
}

interface AddressLike {
  hash: string;
  search: string;
  pathname: string;
}

export function chooseStartRoute(address: AddressLike = window.location): StartRoute {
  const fromHash = routeFromHash(address.hash);
  if (fromHash.lead || fromHash.paxId) return fromHash;
  const query = new URLSearchParams(address.search);
  if (query.get("form") === "lead" || query.get("cotizar") === "1") return { lead: true, paxId: null };
  const salida = query.get("salida");
  if (query.get("form") === "pasajero" && salida) return { lead: false, paxId: salida };
  const path = address.pathname.toLowerCase();
  if (path === "/lead" || path.endsWith("/cotizar") || path.endsWith("/cotizacion")) return { lead: true, paxId: null };
  for (const marker of ["/pasajero/", "/pax/"]) {
    const at = path.indexOf(marker);
    if (at >= 0) {
      const id = path.slice(at + marker.length).split("/")[0];
      if (id) return { lead: false, paxId: id };
      // The first marker found decides, even when nothing follows it.
      return CRM;
    }
  }
  return CRM;
}

function originOf(url: string | undefined): string | null {
  if (!url) return null;
  try {
    return new URL(url).origin;
  } catch {
    return null;
  }
}

/** Origin for the public passenger link, given the stored cloud address (see `publicLinkOrigin`). */
export function linkOrigin(url: string | undefined, cloudCustomUrl: string | undefined, page: { protocol: string; origin: string }): string {
  const given = originOf(url);
  if (given) return given;
  if (page.protocol === "http:" || page.protocol === "https:") return page.origin;
  const cloud = originOf(cloudCustomUrl?.trim() || undefined);
  if (cloud) return cloud;
  return page.origin;
}
