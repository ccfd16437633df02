// Entry of both CRM editions. The prelude comes first: in the demo edition it defines the
// in-memory storage before any other module of the application is evaluated.
import "../core/app/startup/prelude";
import "./styles.css";
import { startCrm } from "../core/app/startup/start";
import { registerAreaOverlays } from "../core/app/shell/areaOverlays";
import { registerWorkbookExchange } from "../core/app/storage/workbookExchange";
import { pageAreas } from "./areas";
import { lateCode, startLateCode } from "./lateCodeRuntime";
import { lateWorkbookExchange } from "./lateWorkbook";
import { areaOverlays, publicPages, sectionScreens } from "./sectionScreens";

registerAreaOverlays(areaOverlays);
registerWorkbookExchange(lateWorkbookExchange(lateCode, "screens"));
startCrm(sectionScreens, pageAreas(lateCode, "screens"), publicPages);
startLateCode();
