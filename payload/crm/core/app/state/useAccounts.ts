// The accounts of this copy and who is signed in: the create-access, sign-in and password
// pages, signing out, and the team dialog's operations. Every change of the list is stored.
import { useCallback, useMemo, useRef, useState } from "react";
import { nowIso, DEMO_ACCOUNT_ID, DEMO_ACCOUNT_NAME, DEMO_ACCOUNT_USERNAME } from "../../index";
import {
  ACCOUNT_TEXT,
  changePassword as changeAccountPassword,
  checkChangedPassword,
  createAccount,
  findSignIn,
  firstAdministrator,
  issueNewPassword,
  removeAccount,
  type IssuedCredentials,
} from "../accounts/accountRules";
import type { Role, UserRecord } from "../accounts/types";
import { IS_DEMO } from "../edition";
import { DEFAULT_CLOUD, readAccounts, readCurrentUserId, writeAccounts, writeCloud, writeCurrentUserId } from "../storage/keys";
import { notify } from "../toast";

/** The demo edition's fixed administrator. */
const DEMO_ACCOUNT: UserRecord = { id: DEMO_ACCOUNT_ID, name: DEMO_ACCOUNT_NAME, username: DEMO_ACCOUNT_USERNAME, password: "", role: "admin", active: true };

/** Accounts at start-up: the demo's fixed administrator, or the stored list. Written back. */
function startAccounts(): UserRecord[] {
  const accounts = IS_DEMO ? [DEMO_ACCOUNT] : readAccounts();
  writeAccounts(accounts);
  writeCurrentUserId(IS_DEMO ? DEMO_ACCOUNT_ID : readCurrentUserId());
  writeCloud(DEFAULT_CLOUD);
  return accounts;
}

/** What the team dialog does with the list. */
export interface TeamOperations {
  onCreate: (name: string, role: Role) => Promise<IssuedCredentials | null>;
  onNewPassword: (account: UserRecord) => Promise<IssuedCredentials | null>;
  onRemove: (account: UserRecord) => void;
}

export interface Accounts {
  accounts: UserRecord[];
  signedIn: UserRecord | null;
  /** Resolves to true when the person is signed in. */
  signIn: (username: string, password: string) => Promise<boolean>;
  /** The first administrator of the local edition; throws when the list cannot be stored. */
  createAccess: (password: string) => Promise<void>;
  changeOwnPassword: (password: string) => Promise<void>;
  signOut: () => void;
  team: TeamOperations;
}

export function useAccounts(): Accounts {
  const [accounts, setAccountsState] = useState<UserRecord[]>(startAccounts);
  const [signedIn, setSignedIn] = useState<UserRecord | null>(IS_DEMO ? DEMO_ACCOUNT : null);
  const signedInRef = useRef(signedIn);
  signedInRef.current = signedIn;

  const setAccounts = useCallback((list: UserRecord[]): boolean => {
    setAccountsState(list);
    const ok = writeAccounts(list);
    if (!ok) notify.error("No se pudo guardar la lista de accesos.");
    return ok;
  }, []);

  const signIn = useCallback(
    async (username: string, password: string): Promise<boolean> => {
      const account = await findSignIn(accounts, username, password);
      if (!account) {
        notify.error(ACCOUNT_TEXT.badSignIn);
        return false;
      }
      writeCurrentUserId(account.id);
      setSignedIn(account);
      notify.success("Bienvenido, " + account.name);
      return true;
    },
    [accounts],
  );

  const createAccess = useCallback(async (password: string) => {
    const list = await firstAdministrator(password);
    if (!writeAccounts(list)) throw new Error("accounts not stored");
    setAccountsState(list);
    writeCurrentUserId(list[0].id);
    setSignedIn(list[0]);
  }, []);

  const changeOwnPassword = useCallback(
    async (password: string) => {
      const account = signedInRef.current;
      if (!account) return;
      const checked = checkChangedPassword(password);
      if ("error" in checked) return;
      const list = await changeAccountPassword(accounts, account.id, checked.password);
      setAccounts(list);
      setSignedIn(list.find((a) => a.id === account.id) ?? null);
      notify.success(ACCOUNT_TEXT.passwordChanged);
    },
    [accounts, setAccounts],
  );

  const signOut = useCallback(() => {
    setSignedIn(null);
    location.reload();
  }, []);

  const team = useMemo<TeamOperations>(
    () => ({
      onCreate: async (name, role) => {
        const result = await createAccount(accounts, name, role, nowIso());
        if ("error" in result) {
          notify.error(result.error);
          return null;
        }
        setAccounts(result.accounts);
        notify.success("Acceso creado para " + result.issued.account.name);
        return result.issued;
      },
      onNewPassword: async (account) => {
        const result = await issueNewPassword(accounts, account.id);
        if (!result) return null;
        setAccounts(result.accounts);
        notify.success("Nueva contraseña para " + account.name);
        return result.issued;
      },
      onRemove: (account) => {
        const result = removeAccount(accounts, account.id);
        if ("error" in result) {
          notify.error(result.error);
          return;
        }
        if (!window.confirm("¿Quitar acceso de " + account.name + "?")) return;
        setAccounts(result);
        notify.info(account.name + " ya no puede entrar");
      },
    }),
    [accounts, setAccounts],
  );

  return { accounts, signedIn, signIn, createAccess, changeOwnPassword, signOut, team };
}
