// The toast library: the first frame shows no toast, so it is loaded once the first screen is
// drawn (or at the first message before that); see core/app/toast.ts.
export { toast, Toaster } from "sonner";
