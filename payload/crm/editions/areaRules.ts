// Every area's rules, as the application applies them: the sales area's stage rules, board
// commands and team, the quotes area's trip actions, the operations area (nothing yet). The
// late screens piece carries them (see areas.ts); the tests of the store use them directly.
import type { CrmArea } from "../core/app";
import { operationsArea } from "../operations/area";
import { quotesArea } from "../quotes/actions";
import { salesArea } from "../sales/actions";

export const areaRules: readonly CrmArea[] = [salesArea, quotesArea, operationsArea];
