#!/usr/bin/env bash
# Configures and builds the tree in build/ with Ninja, in parallel. Arguments are cache settings
# for CMake (-DNAME=VALUE); the folder is configured when it is new or when settings are given.
# ccache is the compiler launcher where it is installed.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build}
settings=("$@")
if command -v ccache >/dev/null 2>&1; then
  settings+=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  # Paths inside the checkout are hashed relative to it, so every clone of the tree shares the cache.
  export CCACHE_BASEDIR="$top" CCACHE_NOHASHDIR=1
fi
if [[ ! -f "$build/build.ninja" || $# -gt 0 ]]; then
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${settings[@]}"
fi
cmake --build "$build" --parallel "$(nproc)"
