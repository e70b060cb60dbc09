#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds the program and starts it.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh"
exe="${BUILD_DIR:-$top/build}/app/CatalogueImporter"
if [[ ! -x "$exe" ]]; then
  echo "The import program is not built yet: only the libraries and their tests exist so far." >&2
  exit 1
fi
exec "$exe" "$@"
