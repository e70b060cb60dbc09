#!/usr/bin/env bash
# Builds the tree with clang, AddressSanitizer and UndefinedBehaviorSanitizer in build-sanitize/
# (BUILD_DIR names another folder) and runs every test there. Every memory error, leak and
# undefined behaviour a program of a test meets (the test programs, the probes they start on a
# real X server, the fuzz replays) is written to <build>/sanitizer-reports/; the leaks the
# project's suppressions name (tests/lsan-suppressions.txt) pass. Ends with the count of tests run,
# passed, failed and skipped and the list of reports; fails when a test failed or a report exists.
#
#   scripts/sanitize.sh                  build and run everything
#   TEST_JOBS=4 scripts/sanitize.sh      fewer tests side by side (default: one per core)
#   SANITIZE_TESTS=<regex> scripts/sanitize.sh   only the tests whose names match
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build-sanitize}
jobs=${TEST_JOBS:-$(nproc)}

# Tests of real windows on an X server and comparisons with the office suite or a browser: they
# wait for other programs, which take several times longer beside instrumented ones.
slow_tests='(^|[./])Real|ClipboardReal|Probe\.Run|LibreOffice|BrowserEngine'
# Their limit, and everyone else's. The instrumented programs run two to four times slower.
slow_timeout=1800
timeout=900

"$top/scripts/install-deps.sh"
# clang and its sanitizer runtime.
sudo_cmd=()
[[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
if ! command -v clang++ >/dev/null 2>&1 || [[ ! -f $(clang++ -print-file-name=libclang_rt.asan-x86_64.a) ]]; then
  echo "Installing: clang libclang-rt-dev"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends clang libclang-rt-dev
fi

if [[ -f "$build/CMakeCache.txt" ]] && ! grep -q '^CMAKE_CXX_COMPILER:.*clang' "$build/CMakeCache.txt"; then
  echo "$build was configured with another compiler than clang: remove it or choose BUILD_DIR" >&2
  exit 1
fi
# Line tables are enough for the reports' stacks and keep the build quick; NDEBUG as in the normal
# build. Warnings do not stop this build: the test command's build fails on them.
flags="-O2 -gline-tables-only -DNDEBUG"
CC=clang CXX=clang++ BUILD_DIR="$build" "$top/scripts/build.sh" -DENABLE_ASAN=ON -DWARNINGS_AS_ERRORS=OFF \
  "-DCMAKE_C_FLAGS_RELWITHDEBINFO=$flags" "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=$flags"

reports="$build/sanitizer-reports"
rm -rf "$reports"
mkdir -p "$reports"
symbolizer=$(command -v llvm-symbolizer || true)
# Each process writes its reports to a file of its own (<kind>.<pid>), also those whose output
# nobody reads. The leak checker takes its suppressions from the tests' own settings.
export ASAN_OPTIONS="log_path=$reports/asan:detect_leaks=1:check_initialization_order=1${symbolizer:+:external_symbolizer_path=$symbolizer}"
export UBSAN_OPTIONS="log_path=$reports/ubsan:print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen

cd "$build"
log="$build/sanitize-tests.log"
: >"$log"
run_ctest() {
  local status=0
  ctest --output-on-failure --parallel "$jobs" "$@" 2>&1 | tee -a "$log" || status=1
  return $status
}
failed=0
if [[ -n ${SANITIZE_TESTS:-} ]]; then
  run_ctest --timeout "$slow_timeout" -R "$SANITIZE_TESTS" || failed=1
else
  run_ctest --timeout "$slow_timeout" -R "$slow_tests" || failed=1
  run_ctest --timeout "$timeout" -E "$slow_tests" || failed=1
fi

# The counts over both runs, from CTest's own lines.
total=$(grep -cE '^ *[0-9]+/[0-9]+ Test +#' "$log" || true)
passed=$(grep -cE '^ *[0-9]+/[0-9]+ Test +#.* Passed ' "$log" || true)
skipped=$(grep -cE '^ *[0-9]+/[0-9]+ Test +#.*\*\*\*Skipped ' "$log" || true)
echo
echo "Tests run: $total, passed: $passed, skipped: $skipped, failed: $((total - passed - skipped))"
# A file that holds no report (only the list of suppressions used) is left out.
files=()
for f in "$reports"/*; do
  [[ -f $f ]] || continue
  if grep -qE 'ERROR: [A-Za-z]+Sanitizer|runtime error:' "$f"; then files+=("$f"); else rm -f "$f"; fi
done
if ((${#files[@]})); then
  echo "Sanitizer reports (${#files[@]}):"
  for f in "${files[@]}"; do
    echo "== $f"
    head -n 40 "$f"
  done
  failed=1
else
  echo "Sanitizer reports: none"
fi
exit $failed
