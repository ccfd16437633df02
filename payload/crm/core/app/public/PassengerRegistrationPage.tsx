// The public page of a departure's passenger link: the traveller fills in their own data, which
// travels to the agency's hosting endpoint. Pages that may open no connection (both CRM
// editions) end on the invalid-link card.
import { useEffect, useState, type ReactNode } from "react";
import { SERVICE_LANGUAGES as PASSENGER_LANGUAGES } from "../../valueTypes";
import { readCloud } from "../storage/keys";
import {
  COUNTRY_CODES,
  EMPTY_REGISTRATION,
  REGISTRATION_TEXT,
  fetchPublicDeparture,
  phoneTyping,
  regionFlag,
  registrationEndpoint,
  sendRegistration,
  type PublicDeparture,
  type RegistrationForm,
  type RequestFunction,
} from "./passengerRegistration";

const browserRequest: RequestFunction = (url, init) => fetch(url, init);

export const REGISTRATION_PAGE_TITLE = "Registro de Pasajero · Agencia de Viajes";

const ACCENT = "#c53b2f";
const NAVY = "#102436";

const inputClass =
  "w-full rounded-xl border border-[#e3dcd2] bg-white px-3.5 py-2.5 text-[15px] text-[#102436] outline-none transition placeholder:text-[#6b625a] focus:border-[#c53b2f] focus:ring-4 focus:ring-[#c53b2f]/15";

function Label({ htmlFor, children }: { htmlFor: string; children: ReactNode }) {
  return (
    <label htmlFor={htmlFor} className="mb-1.5 block text-[13px] font-semibold text-[#3b4a58]">
      {children}
    </label>
  );
}

function Card({ children, testId }: { children: ReactNode; testId?: string }) {
  return (
    <div className="rounded-3xl bg-white p-6 shadow-[0_12px_40px_-12px_rgba(16,36,54,0.25)] sm:p-8" data-testid={testId}>
      {children}
    </div>
  );
}

/** A country-code selector beside the telephone field; only digits, spaces and hyphens are kept. */
export function PhoneWithCountry(p: { id: string; label: string; code: string; number: string; onCode: (code: string) => void; onNumber: (n: string) => void }) {
  return (
    <div>
      <Label htmlFor={p.id}>{p.label}</Label>
      <div className="flex gap-2">
        <select aria-label="Código de país" className={inputClass.replace("w-full ", "") + " w-[9.5rem] shrink-0 pr-2"} value={p.code} onChange={(e) => p.onCode(e.target.value)}>
          {COUNTRY_CODES.map((c) => (
            <option key={c.code} value={c.code}>
              {regionFlag(c.region) + " " + c.code + " " + c.country}
            </option>
          ))}
        </select>
        <input
          id={p.id}
          type="tel"
          inputMode="numeric"
          placeholder="999 888 777"
          className={inputClass + " min-w-0 flex-1"}
          value={p.number}
          onChange={(e) => p.onNumber(phoneTyping(e.target.value))}
        />
      </div>
    </div>
  );
}

type Stage = { kind: "loading" } | { kind: "invalid" } | { kind: "form"; departure: PublicDeparture } | { kind: "done"; departure: PublicDeparture };

export function PassengerRegistrationPage({
  salidaId,
  request = browserRequest,
  endpoint = registrationEndpoint(readCloud().customUrl, window.location.origin),
}: {
  salidaId: string;
  /** How requests are made (the browser's fetch). */
  request?: RequestFunction;
  /** The hosting endpoint's address. */
  endpoint?: string;
}) {
  const [stage, setStage] = useState<Stage>({ kind: "loading" });
  const [form, setForm] = useState<RegistrationForm>({ ...EMPTY_REGISTRATION });
  const [error, setError] = useState("");
  const [sending, setSending] = useState(false);

  useEffect(() => {
    document.title = REGISTRATION_PAGE_TITLE;
    document.body.style.margin = "0";
    let live = true;
    void fetchPublicDeparture(endpoint, salidaId, request).then((departure) => {
      if (live) setStage(departure ? { kind: "form", departure } : { kind: "invalid" });
    });
    return () => {
      live = false;
    };
  }, [endpoint, salidaId, request]);

  const set = (key: keyof RegistrationForm) => (value: string) => setForm((f) => ({ ...f, [key]: value }));
  const field = (key: keyof RegistrationForm, placeholder?: string, type = "text") => ({
    id: "reg-" + key,
    type,
    placeholder,
    className: inputClass,
    value: form[key],
    onChange: (e: { target: { value: string } }) => set(key)(e.target.value),
  });

  const submit = async () => {
    if (stage.kind !== "form" || sending) return;
    if (!form.name.trim()) {
      setError(REGISTRATION_TEXT.nameRequired);
      return;
    }
    setError("");
    setSending(true);
    const message = await sendRegistration(endpoint, salidaId, form, request);
    setSending(false);
    if (message) setError(message);
    else setStage({ kind: "done", departure: stage.departure });
  };

  return (
    <main className="min-h-screen bg-[#f7f1ea] px-4 py-10 font-sans text-[#102436]" data-testid="passenger-registration" data-salida={salidaId}>
      <div className="mx-auto w-full max-w-[520px]">
        {stage.kind === "loading" && (
          <Card testId="registration-loading">
            <p className="text-center text-[15px] text-[#5b6773]">Cargando...</p>
          </Card>
        )}
        {stage.kind === "invalid" && (
          <Card testId="registration-invalid">
            <h1 className="text-xl font-bold">Link no válido</h1>
            <p className="mt-2 text-[15px] leading-relaxed text-[#5b6773]">Esta salida no existe o el link expiró. Contacta a tu agencia de viajes.</p>
          </Card>
        )}
        {stage.kind === "done" && (
          <Card testId="registration-done">
            <p className="text-4xl" aria-hidden="true">
              ✅
            </p>
            <h1 className="mt-3 text-2xl font-bold">¡Datos registrados!</h1>
            <p className="mt-2 text-[15px] leading-relaxed text-[#5b6773]">
              {"Gracias. Tu información fue guardada correctamente para la salida" + (stage.departure.code ? " " + stage.departure.code : "") + "."}
            </p>
          </Card>
        )}
        {stage.kind === "form" && (
          <Card>
            <span
              className="inline-block rounded-full px-3 py-1 text-[11px] font-bold uppercase tracking-[0.18em]"
              style={{ color: ACCENT, backgroundColor: "rgba(16, 36, 54, 0.06)" }}
            >
              Registro de pasajero
            </span>
            <h1 className="mt-4 text-2xl font-bold leading-tight" style={{ color: NAVY }}>
              Completa tus datos de pasajero
            </h1>
            <p className="mt-2 text-[15px] leading-relaxed text-[#5b6773]">Necesitamos esta información para organizar tu viaje de forma segura.</p>
            <dl className="mt-5 space-y-1 rounded-2xl bg-[#f7f1ea] px-4 py-3 text-sm" data-testid="registration-departure">
              <div>
                <dt className="inline font-semibold">Salida:</dt> <dd className="inline">{stage.departure.code}</dd>
              </div>
              {stage.departure.tourName && (
                <div>
                  <dt className="inline font-semibold">Tour:</dt> <dd className="inline">{stage.departure.tourName}</dd>
                </div>
              )}
              <div>
                <dt className="inline font-semibold">Fecha:</dt> <dd className="inline">{stage.departure.departureDate}</dd>
              </div>
            </dl>
            <form
              className="mt-6 space-y-4"
              noValidate
              onSubmit={(e) => {
                e.preventDefault();
                void submit();
              }}
            >
              <div>
                <Label htmlFor="reg-name">Nombre completo (como en el pasaporte) *</Label>
                <input {...field("name")} autoComplete="name" />
              </div>
              <div className="grid gap-4 sm:grid-cols-2">
                <div>
                  <Label htmlFor="reg-birthDate">Fecha de nacimiento</Label>
                  <input {...field("birthDate", undefined, "date")} />
                </div>
                <div>
                  <Label htmlFor="reg-nationality">Nacionalidad</Label>
                  <input {...field("nationality", "Ej: Perú")} />
                </div>
                <div>
                  <Label htmlFor="reg-passportNumber">Nº de pasaporte</Label>
                  <input {...field("passportNumber")} />
                </div>
                <div>
                  <Label htmlFor="reg-passportExpiry">Vencimiento pasaporte</Label>
                  <input {...field("passportExpiry", undefined, "date")} />
                </div>
              </div>
              <div>
                <Label htmlFor="reg-dietary">Restricciones alimentarias (separadas por coma)</Label>
                <input {...field("dietary", "Ej: Vegetariano, sin gluten")} />
              </div>
              <div>
                <Label htmlFor="reg-medicalNotes">Alergias o notas médicas</Label>
                <textarea id="reg-medicalNotes" rows={3} className={inputClass} value={form.medicalNotes} onChange={(e) => set("medicalNotes")(e.target.value)} />
              </div>
              <div>
                <Label htmlFor="reg-language">Idioma preferido</Label>
                <select id="reg-language" className={inputClass} value={form.language} onChange={(e) => set("language")(e.target.value)}>
                  {PASSENGER_LANGUAGES.map((l) => (
                    <option key={l}>{l}</option>
                  ))}
                </select>
              </div>
              <h2 className="pt-2 text-base font-bold">Contacto de emergencia</h2>
              <div>
                <Label htmlFor="reg-emergencyName">Nombre del contacto</Label>
                <input {...field("emergencyName")} />
              </div>
              <PhoneWithCountry id="reg-phone" label="Teléfono de emergencia" code={form.phoneCode} number={form.phone} onCode={set("phoneCode")} onNumber={set("phone")} />
              <div>
                <Label htmlFor="reg-emergencyRelation">Relación (ej: esposo/a, madre)</Label>
                <input {...field("emergencyRelation")} />
              </div>
              <p role="alert" className="min-h-[1.25rem] text-sm font-medium" style={{ color: ACCENT }}>
                {error}
              </p>
              <button
                type="submit"
                disabled={sending}
                className="w-full rounded-full px-6 py-3.5 text-[15px] font-bold text-white shadow-lg shadow-[#c53b2f]/25 transition hover:brightness-105 disabled:cursor-not-allowed disabled:opacity-70"
                style={{ backgroundImage: "linear-gradient(135deg, #d9533f 0%, #c53b2f 55%, #a82e24 100%)" }}
              >
                {sending ? "Guardando..." : "Enviar mis datos"}
              </button>
            </form>
            <p className="mt-5 text-center text-xs text-[#6b625a]">Tus datos son confidenciales y solo los usa el equipo de operaciones del tour.</p>
          </Card>
        )}
      </div>
    </main>
  );
}
