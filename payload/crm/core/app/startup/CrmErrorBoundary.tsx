// Replaces a subtree that failed to render with the "Error en el CRM" card.
import { Component, type ErrorInfo, type ReactNode } from "react";

interface State {
  error: Error | null;
}

export class CrmErrorBoundary extends Component<{ children: ReactNode }, State> {
  override state: State = { error: null };

  static getDerivedStateFromError(error: unknown): State {
    return { error: error instanceof Error ? error : new Error(String(error)) };
  }

  override componentDidCatch(error: unknown, info: ErrorInfo): void {
    console.error("CRM ErrorBoundary caught:", error, info.componentStack);
  }

  override render(): ReactNode {
    const { error } = this.state;
    if (!error) return this.props.children;
    return (
      <div className="flex min-h-screen items-center justify-center bg-slate-50 p-6 dark:bg-slate-950">
        <div role="alert" className="w-full max-w-2xl rounded-2xl border border-red-200 bg-white p-6 shadow-xl dark:border-red-900 dark:bg-slate-900">
          <h1 className="text-xl font-semibold text-red-700 dark:text-red-400">Error en el CRM</h1>
          <pre className="mt-4 max-h-80 overflow-auto whitespace-pre-wrap break-words rounded-lg bg-slate-100 p-4 font-mono text-xs text-slate-800 dark:bg-slate-950 dark:text-slate-200">
            {error.message + "\n\n" + (error.stack ?? "")}
          </pre>
          <button
            type="button"
            onClick={() => location.reload()}
            className="mt-4 w-full rounded-lg bg-red-600 px-4 py-2.5 text-sm font-semibold text-white hover:bg-red-700"
          >
            Recargar CRM
          </button>
          <p className="mt-3 text-center text-xs text-slate-500">Copia el error de arriba y pégamelo para arreglarlo rápido.</p>
        </div>
      </div>
    );
  }
}
