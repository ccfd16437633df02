// An amount held in cents, typed as units with two decimals. Every keystroke reports the
// cents it reads as (−1 when it cannot be read); leaving the field writes the amount again
// in its two-decimal form.
import { useEffect, useRef, useState, type InputHTMLAttributes } from "react";
import { parseMoneyCents } from "../core";
import { fieldClass } from "./quoteUi";

/** The text a field shows for an amount: units with two decimals, empty for a negative amount. */
export function centsText(cents: number): string {
  return Number.isSafeInteger(cents) && cents >= 0 ? (cents / 100).toFixed(2) : "";
}

export function MoneyInput({
  cents,
  onCents,
  ...input
}: Omit<InputHTMLAttributes<HTMLInputElement>, "value" | "onChange"> & { cents: number; onCents: (cents: number) => void }) {
  const [text, setText] = useState(() => centsText(cents));
  const typed = useRef(text);
  typed.current = text;

  // An amount changed from outside (currency reset, a program applied) replaces the text
  // unless the text already reads as it.
  useEffect(() => {
    if (parseMoneyCents(typed.current) !== cents) setText(centsText(cents));
  }, [cents]);

  return (
    <input
      {...input}
      inputMode="decimal"
      placeholder="0.00"
      value={text}
      className={`${fieldClass} tabular-nums ${input.className ?? ""}`}
      onFocus={(e) => e.currentTarget.select()}
      onChange={(e) => {
        setText(e.target.value);
        onCents(parseMoneyCents(e.target.value));
      }}
      onBlur={() => {
        if (cents >= 0) setText(centsText(cents));
      }}
    />
  );
}
