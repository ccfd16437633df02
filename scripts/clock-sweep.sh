#!/usr/bin/env bash
# Runs the browser suites once with the page clock pinned to each day of one week (10:00 in
# Lima) and once to 23:30 in Lima (04:30 UTC of the next day), to show that no browser test
# depends on the weekday or on which side of midnight it runs. Not part of `make test`.
#   scripts/clock-sweep.sh [vitest options…]   e.g. -t 'pattern' to run some cases only
# SWEEP_CONFIGS lists the vitest configs to run (default: Chromium and Firefox suites).
set -uo pipefail
cd "$(dirname "$0")/.."

instants=(
  2026-12-14T15:00:00Z # Monday
  2026-12-15T15:00:00Z
  2026-12-16T15:00:00Z
  2026-12-17T15:00:00Z
  2026-12-18T15:00:00Z
  2026-12-19T15:00:00Z # Saturday
  2026-12-20T15:00:00Z # Sunday
  2026-12-20T04:30:00Z # Saturday 19 December, 23:30 in Lima
)
read -r -a configs <<< "${SWEEP_CONFIGS:-vitest.e2e.config.ts vitest.firefox.config.ts}"
logs=build/clock-sweep
mkdir -p "$logs"
failed=0
for instant in "${instants[@]}"; do
  lima=$(TZ=America/Lima date -d "$instant" '+%A %d %B %H:%M')
  for config in "${configs[@]}"; do
    log="$logs/${instant//:/}-${config%.config.ts}.log"
    start=$SECONDS
    if VALDORANTA_TEST_NOW=$instant npx vitest run --config "$config" "$@" > "$log" 2>&1; then
      result=ok
    else
      result="FALLÓ (ver $log)"
      failed=$((failed + 1))
    fi
    summary=$(sed -e 's/\x1b\[[0-9;]*m//g' "$log" | grep -E '^ +Tests ' | tail -1 | sed 's/^ *//')
    printf '%s  (Lima: %s)  %-26s %4ss  %s  %s\n' "$instant" "$lima" "$config" $((SECONDS - start)) "$summary" "$result"
  done
done
if ((failed)); then
  echo "clock sweep: $failed run(s) failed" >&2
  exit 1
fi
echo "clock sweep: all runs passed"
