// Public passenger registration for one departure, opened from its private link.
export function PassengerRegistrationPage({ salidaId }: { salidaId: string }) {
  return (
    <main className="flex min-h-screen items-center justify-center bg-slate-50 px-4 dark:bg-slate-950">
      <div className="w-full max-w-lg rounded-2xl border border-slate-200 bg-white p-8 shadow-xl dark:border-slate-800 dark:bg-slate-900">
        <h1 className="text-2xl font-semibold tracking-tight text-slate-900 dark:text-white">Registro de pasajeros</h1>
        <p className="mt-3 text-sm text-slate-600 dark:text-slate-400">
          Salida: <span className="font-mono font-semibold text-slate-900 dark:text-slate-100" data-testid="pax-salida">{salidaId}</span>
        </p>
      </div>
    </main>
  );
}
