// The user manual handed to the agency's team: an A4 PDF in Helvetica, a green cover and eleven
// sections of short step-by-step instructions.
import { nowIso } from "../../index";
import { loadLibrary, type LateLibraries } from "../lateCode";
import { notify } from "../toast";

type PdfDocument = InstanceType<LateLibraries["pdf"]["jsPDF"]>;

/** One paragraph; `bold` for the advice that must not be missed. */
export interface ManualParagraph {
  text: string;
  bold?: boolean;
}

export interface ManualSection {
  title: string;
  paragraphs: ManualParagraph[];
}

const p = (text: string, bold = false): ManualParagraph => (bold ? { text, bold } : { text });

export const MANUAL_SECTIONS: readonly ManualSection[] = [
  {
    title: "1. ¿Qué es este CRM?",
    paragraphs: [
      p("Es la herramienta de la agencia para seguir cada consulta desde el primer mensaje hasta el final del viaje: leads y su etapa de venta, cotizaciones en PDF, reservas y expedientes, salidas con sus pasajeros, cobros, pagos a proveedores y reportes."),
      p("• Todo se guarda en este equipo, en el navegador: no necesita internet para trabajar."),
      p("• La versión demo («Ver demo») trae una agencia de ejemplo y olvida los cambios al recargar; la copia local («CRM local») guarda los datos reales de la agencia."),
    ],
  },
  {
    title: "2. Primer acceso",
    paragraphs: [
      p("• La primera vez que abres la copia local, el CRM pide crear la contraseña del administrador. Escríbela dos veces y pulsa «Crear acceso y entrar»."),
      p("• Las siguientes veces entra con el usuario «admin» y la contraseña que creaste al inicio."),
      p("Cambia la contraseña inicial apenas entres y no la compartas: quien la tenga puede ver y borrar todos los datos.", true),
    ],
  },
  {
    title: "3. Pestañas principales",
    paragraphs: [
      p("• Ventas: el tablero de leads por etapa, del nuevo contacto al pago completado."),
      p("• Pasajeros: los datos de cada viajero (documento, dietas, notas médicas) y su salida."),
      p("• Operaciones: las salidas con su fecha, guía, transporte, capacidad y lista de pasajeros."),
      p("• Finanzas: los cobros a clientes, los pagos a proveedores y los gastos. • Catálogo: los tours con sus precios y su itinerario."),
      p("• Reportes: ventas, campañas y ocupación del período, con «Exportar Excel». • Ajustes: campos propios, este manual, importación y gestión de datos."),
    ],
  },
  {
    title: "4. Crear un lead manualmente",
    paragraphs: [
      p("• En Ventas pulsa «Nuevo cliente». Escribe el nombre y al menos un teléfono o un correo."),
      p("• Elige el origen (WhatsApp, Web, Oficina, Referido…), el tour de interés, la fecha de viaje y el número de pasajeros."),
      p("• Pulsa «Crear lead»: aparece en la columna «Nuevo Lead» del tablero. Arrástralo de columna a columna según avance la venta."),
    ],
  },
  {
    title: "5. Link para que el cliente llene sus datos",
    paragraphs: [
      p("• Para recibir consultas, comparte la dirección del CRM publicada por la agencia terminada en «/#cotizar»: el cliente ve un formulario de cotización."),
      p("• Para los datos de cada viajero, copia desde la salida el link terminado en «/#pasajero/ID» (ID es el código del pasajero) y envíalo por WhatsApp o correo."),
      p("• Lo que el cliente llena llega al CRM cuando la sincronización con el servidor de la agencia está configurada."),
    ],
  },
  {
    title: "6. Sincronización (web + escritorio + celular)",
    paragraphs: [
      p("• Para trabajar con los mismos datos en varios equipos, el CRM se sincroniza con el servidor de la agencia."),
      p("• En cada equipo (computadora de la oficina, laptop y celular) configura la misma dirección del servidor y la misma clave compartida que te entregue quien administra el servidor."),
      p("• Sin esa configuración cada equipo guarda solo sus propios datos; expórtalos con regularidad."),
    ],
  },
  {
    title: "7. Captura automática desde Meta Ads / TikTok",
    paragraphs: [
      p("• Los formularios de anuncios pueden crear leads solos: copia las direcciones de webhook que da el servidor de la agencia."),
      p("• Pégalas en la configuración de formularios de Meta Ads y de TikTok, en la sección de integraciones o webhooks."),
      p("• Cada lead que llega entra como «Nuevo Lead» con el origen del anuncio y la campaña en sus notas."),
    ],
  },
  {
    title: "8. Exportar a Excel",
    paragraphs: [
      p("• En el menú de tu cuenta (abajo a la izquierda) pulsa «Exportar Excel»: se descarga un libro con cinco hojas (Leads, Pasajeros, Salidas, Pagos y Tours) con colores por estado."),
      p("• En Reportes, cada tarjeta tiene su propio «Exportar Excel» con solo esos datos."),
      p("• Para cargar datos desde Excel usa «Ajustes» > «Seleccionar Excel e importar»: reemplaza todos los datos del CRM con los del archivo."),
    ],
  },
  {
    title: "9. Crear accesos para tu equipo",
    paragraphs: [
      p("• Como administrador abre «Equipo» en el menú de Gestión y agrega a cada persona con su nombre y su rol (ventas, operaciones o finanzas)."),
      p("• El CRM genera un usuario y una contraseña: entrégaselos en persona o por un canal seguro. Al entrar por primera vez, cada persona elige su propia contraseña."),
      p("• Cada rol ve solo lo que necesita: ventas sus leads, operaciones las salidas y pasajeros, finanzas los cobros."),
    ],
  },
  {
    title: "10. Problemas comunes",
    paragraphs: [
      p("• Pantalla en blanco: recarga a fondo con Ctrl+Shift+R (Windows) o Cmd+Shift+R (Mac)."),
      p("• Los datos no coinciden entre equipos: revisa la dirección del servidor y la clave compartida de la sincronización en cada equipo."),
      p("• No encuentro un lead: borra la búsqueda y pulsa «Limpiar todos los filtros» en Ajustes; revisa también la etapa «Perdido»."),
      p("• Borrar datos: solo el administrador puede reiniciar los datos operativos, y el CRM le pide su contraseña."),
    ],
  },
  {
    title: "11. Contacto y soporte",
    paragraphs: [
      p("• Haz un respaldo cada semana con «Exportar Excel» (y «Respaldo JSON») y guárdalo fuera de este equipo."),
      p("• Al reiniciar los datos operativos se conservan el catálogo de tours, los campos personalizados y los usuarios."),
      p("• Para dudas o fallas escribe a quien administra el CRM en tu agencia, con una captura de pantalla de lo que ves."),
    ],
  },
];

const GREEN: [number, number, number] = [4, 120, 87];
const TEXT: [number, number, number] = [30, 30, 30];

/** The manual written into a new A4 document. */
export function writeUserManual(JsPdf: LateLibraries["pdf"]["jsPDF"], todayShort: string): PdfDocument {
  const doc = new JsPdf({ unit: "mm", format: "a4" });
  doc.setFillColor(...GREEN);
  doc.rect(0, 0, 210, 297, "F");
  doc.setTextColor(255, 255, 255);
  doc.setFont("helvetica", "bold");
  doc.setFontSize(28);
  doc.text("Manual de Uso", 105, 80, { align: "center" });
  doc.setFontSize(18);
  doc.text("CRM para Agencias de Turismo", 105, 95, { align: "center" });
  doc.setFont("helvetica", "normal");
  doc.setFontSize(11);
  doc.text("Guía paso a paso — sin conocimientos técnicos", 105, 115, { align: "center" });
  doc.text("Versión 0.2.0 · " + todayShort, 105, 125, { align: "center" });
  doc.setFontSize(10);
  doc.text("Valdoranta / Tu agencia de viajes", 105, 250, { align: "center" });

  doc.addPage();
  let y = 20;
  const heading = (title: string) => {
    if (y > 240) {
      doc.addPage();
      y = 20;
    }
    y += 4;
    doc.setFillColor(...GREEN);
    doc.rect(10, y - 5, 190, 8, "F");
    doc.setTextColor(255, 255, 255);
    doc.setFont("helvetica", "bold");
    doc.setFontSize(12);
    doc.text(title, 12, y);
    y += 10;
  };
  const paragraph = ({ text, bold }: ManualParagraph) => {
    const size = 10;
    doc.setFont("helvetica", bold ? "bold" : "normal");
    doc.setFontSize(size);
    doc.setTextColor(...TEXT);
    const lines = doc.splitTextToSize(text, 190) as string[];
    const height = lines.length * size * 0.45;
    if (y + height > 275) {
      doc.addPage();
      y = 20;
    }
    doc.text(lines, 10, y);
    y += height + 3;
  };
  for (const section of MANUAL_SECTIONS) {
    heading(section.title);
    section.paragraphs.forEach(paragraph);
  }
  return doc;
}

export function userManualFileName(instant: string = nowIso()): string {
  return "manual-crm-agencias-" + instant.slice(0, 10) + ".pdf";
}

/** "Descargar Manual PDF": builds and saves the manual, reporting through a toast. */
export async function downloadUserManual(): Promise<void> {
  try {
    const { jsPDF } = await loadLibrary("pdf");
    const at = nowIso();
    const today = new Intl.DateTimeFormat("es-PE", { dateStyle: "short", timeZone: "America/Lima" }).format(Date.parse(at));
    writeUserManual(jsPDF, today).save(userManualFileName(at));
    notify.success("Manual PDF descargado");
  } catch (error) {
    console.error("[ajustes] manual PDF", error);
    notify.error("Error generando el manual PDF");
  }
}
