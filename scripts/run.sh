#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds the program and starts it. The program imports into
# the database its data-link file "Brelmo.udl" (next to the executable) names; the build places
# one there that names an embedded SQLite database, made on the first import.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh"
exe="${BUILD_DIR:-$top/build}/app/CatalogueImporter"
if [[ ! -x "$exe" ]]; then
  echo "The import program was not built: see the build output above." >&2
  exit 1
fi
exec "$exe"
