// The registration page of a departure that its passengers fill in.
import { publicLinkOrigin } from "../core/app";

/** The public link of a departure's passenger registration page. */
export function passengerLink(salidaId: string): string {
  return publicLinkOrigin() + "/#pasajero/" + salidaId;
}
