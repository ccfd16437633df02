// The plain values every stored record is made of. Kept apart from the record types so that
// the trip-file types can use them without depending on the whole snapshot.

/** The two currencies of the agency. */
export type Currency = "PEN" | "USD";
/** Calendar date "YYYY-MM-DD" in the calendar of America/Lima. */
export type DateText = string;
/** ISO 8601 instant in UTC with milliseconds and "Z". */
export type Instant = string;

/** The languages a client or traveller may be served in, the first being the default. */
export const SERVICE_LANGUAGES = ["Español", "Inglés", "Francés", "Portugués"] as const;
