#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds everything and runs every test.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
# Every warning fails the build here.
"$top/scripts/build.sh" -DWARNINGS_AS_ERRORS=ON
cd "${BUILD_DIR:-$top/build}"
export QT_QPA_PLATFORM=offscreen
# TEST_JOBS sets how many tests run side by side (default: one per core).
ctest --output-on-failure --parallel "${TEST_JOBS:-$(nproc)}" --timeout 300
