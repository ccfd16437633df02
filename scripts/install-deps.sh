#!/usr/bin/env bash
# Installs what the build needs on a Debian 12 machine: the Debian packages listed in
# scripts/debian-packages.txt (as root), then the npm packages pinned in package-lock.json.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t wanted < <(sed -e 's/#.*//' -e 's/[[:space:]]//g' scripts/debian-packages.txt | grep -v '^$')
missing=()
for pkg in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done

if ((${#missing[@]})); then
  if [[ $(id -u) -ne 0 ]]; then
    echo "Faltan paquetes de Debian: ${missing[*]}" >&2
    echo "Instálelos como administrador: sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
  echo "Instalando paquetes de Debian: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}" >/dev/null
fi

if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  echo "Hace falta Node.js 20 (≥ 20.19) con npm." >&2
  exit 1
fi

# npm ci only when the lock file changed since the last install.
stamp=node_modules/.valdoranta-lock.sha256
want=$(sha256sum package-lock.json | cut -d' ' -f1)
if [[ ! -f $stamp || $(cat "$stamp") != "$want" ]]; then
  npm ci --no-audit --no-fund --loglevel=error
  echo "$want" > "$stamp"
fi
