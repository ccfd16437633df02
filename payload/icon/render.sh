#!/usr/bin/env bash
# Renders the vector mark to the committed 192 × 192 RGBA PNG. Run it after editing
# Valdoranta.svg and commit both files; the normal build only wraps the PNG (ico.mjs).
# Needs rsvg-convert (Debian package librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
command -v rsvg-convert >/dev/null || { echo "Falta rsvg-convert: apt-get install librsvg2-bin" >&2; exit 1; }
rsvg-convert --width 192 --height 192 --format png Valdoranta.svg --output Valdoranta-192.png
node ico.mjs --check Valdoranta-192.png
echo "payload/icon/Valdoranta-192.png"
