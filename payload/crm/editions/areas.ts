// The areas whose rules the application calls: each registers its stage rules, command
// dispatchers and team with the store, the way the sections register their screens.
import type { CrmArea } from "../core/app";
import { operationsArea } from "../operations";
import { quotesArea } from "../quotes";
import { salesArea } from "../sales";

export const crmAreas: readonly CrmArea[] = [salesArea, quotesArea, operationsArea];
