// Accounts of the agency's staff. They live under their own storage key, never in the snapshot.

export type Role = "admin" | "ventas" | "operaciones" | "finanzas";

export interface UserRecord {
  /** "u1" for the first administrator; a random UUID for every other account. */
  id: string;
  /** Display name: shown in the shell and written into `assignedTo`, `createdBy` and notes. */
  name: string;
  /** Sign-in name, compared exactly (case-sensitive). */
  username: string;
  /** "pbkdf2:" + salt + ":" + 64 lower-case hex digits; never the password itself. */
  password: string;
  /** One of the four roles; anything else is treated like "ventas" for navigation. */
  role: Role | string;
  /** false blocks sign-in. */
  active: boolean;
  /** Set when the account was created or given a new password by an administrator. */
  mustChangePassword?: boolean;
  /** Creation instant (absent on the first administrator). */
  createdAt?: string;
}
