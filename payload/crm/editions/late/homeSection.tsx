// "Mi día" as the late screens piece draws it: the home screen with its metrics block and the
// departure form it opens for "Nueva salida".
import { HomeActivity } from "../../core/homeActivity";
import { HomeScreen } from "../../core/homeScreen";
import { DepartureForm } from "../../operations/DepartureForm";

export function HomeSection() {
  return <HomeScreen activity={HomeActivity} departureForm={DepartureForm} />;
}
