// Public quote-request address opened from a copy of the CRM on disk. Requests travel to the
// agency's hosting endpoint, which this page may not reach, so it says so and sends nothing.
import { LogoMark } from "../shell/ui";

export function QuoteRequestPage() {
  return (
    <main className="flex min-h-screen items-center justify-center bg-slate-50 px-4 dark:bg-slate-950">
      <div className="w-full max-w-lg rounded-2xl border border-slate-200 bg-white p-8 shadow-xl dark:border-slate-800 dark:bg-slate-900">
        <div className="flex items-center gap-2.5">
          <LogoMark />
          <span className="text-lg font-semibold text-slate-900 dark:text-white">Valdoranta</span>
        </div>
        <h1 className="mt-6 text-2xl font-semibold tracking-tight text-slate-900 dark:text-white">Solicitud de cotización</h1>
        <p className="mt-3 text-[15px] leading-relaxed text-slate-600 dark:text-slate-400">
          Las solicitudes de cotización no se pueden enviar desde esta copia del CRM: este archivo funciona sin conexión y no se comunica con
          ningún servidor. Escríbenos por WhatsApp o por correo y te responderemos con una propuesta.
        </p>
      </div>
    </main>
  );
}
