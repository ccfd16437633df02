// Settings kept in their own storage keys, outside the snapshot: the light or dark theme
// (applied at once, stored on every switch) and the suggestions for a movement's concept.
import { useCallback, useLayoutEffect, useMemo, useRef, useState } from "react";
import { applyTheme, readConcepts, readTheme, writeConcepts, writeTheme, type Theme } from "../storage/keys";

export interface StoredSettings {
  theme: Theme;
  toggleTheme: () => void;
  conceptSuggestions: string[];
  setConceptSuggestions: (list: string[]) => void;
}

export function useStoredSettings(): StoredSettings {
  const [theme, setTheme] = useState<Theme>(readTheme);
  useLayoutEffect(() => applyTheme(theme), [theme]);
  const themeRef = useRef(theme);
  themeRef.current = theme;
  const toggleTheme = useCallback(() => {
    const next: Theme = themeRef.current === "dark" ? "light" : "dark";
    applyTheme(next);
    writeTheme(next);
    setTheme(next);
  }, []);

  const [conceptSuggestions, setConceptsState] = useState<string[]>(() => {
    const list = readConcepts();
    writeConcepts(list);
    return list;
  });
  const setConceptSuggestions = useCallback((list: string[]) => {
    setConceptsState(list);
    writeConcepts(list);
  }, []);

  return useMemo(
    () => ({ theme, toggleTheme, conceptSuggestions, setConceptSuggestions }),
    [theme, toggleTheme, conceptSuggestions, setConceptSuggestions],
  );
}
