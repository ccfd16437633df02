// Carried compressed inside the page and loaded on first use: reading and writing workbooks.
import XLSX from "xlsx-js-style";

export const { utils, read, write, writeFile, version, SSF, CFB } = XLSX;
export default XLSX;
