// Carried compressed inside the page and loaded on first use: jsPDF for the CRM's documents.
// Its HTML-rendering extras are replaced by the empty module at build time.
export { jsPDF } from "jspdf";
