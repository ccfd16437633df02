// The fixed people of the demo edition. The sample agency, the demo account
// and the demo team all read these, so a name is changed in one place.

/** Account id of the demo administrator (also the first local administrator). */
export const DEMO_ACCOUNT_ID = "u1";
/** User name of the demo administrator. */
export const DEMO_ACCOUNT_USERNAME = "demo";
/** Display name of the demo administrator. */
export const DEMO_ACCOUNT_NAME = "Lucía Demo";

export interface DemoSeller {
  readonly id: string;
  readonly name: string;
}

/** The two sellers of the demo team, in team order. */
export const DEMO_SELLERS: readonly DemoSeller[] = [
  { id: "v1", name: "Mateo Prueba" },
  { id: "v2", name: "Valeria Ensayo" },
];

/** Display name of a demo team member by id, or undefined. */
export function demoMemberName(id: string): string | undefined {
  if (id === DEMO_ACCOUNT_ID) return DEMO_ACCOUNT_NAME;
  return DEMO_SELLERS.find((s) => s.id === id)?.name;
}
