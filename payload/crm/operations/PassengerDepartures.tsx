// Section "Salidas" with the passengers' part wired in: "+ Agregar pasajero" on a departure card
// opens the passenger form on that departure, and "PDF lista pax" prints its passenger list.
import { useState } from "react";
import type { SalidaRecord } from "../core";
import { useCrm } from "../core/app";
import { DeparturesScreen } from "./DeparturesScreen";
import { downloadManifest } from "./manifest";
import { PassengerForm } from "./PassengerForm";

export function DeparturesWithPassengers() {
  const { snapshot } = useCrm();
  const [adding, setAdding] = useState<string | null>(null);
  const manifest = (salida: SalidaRecord) => void downloadManifest(snapshot, salida);
  return (
    <>
      <DeparturesScreen onAddPassenger={setAdding} onManifest={manifest} />
      {adding !== null && <PassengerForm passenger={null} salidaId={adding} onClose={() => setAdding(null)} />}
    </>
  );
}
