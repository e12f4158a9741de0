#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test: the suite (logic, GL on a
# headless EGL context, the window under Xvfb) in build-test/, the suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/, and from the same
# build each fuzz target for a short while. build/, which scripts/run.sh builds with
# link-time optimisation for the programs, is left alone.
#   scripts/test.sh            everything
#   scripts/test.sh --quick    the main suite only
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
fuzz_seconds=${ZQ_FUZZ_SECONDS:-20}

scripts/install-deps.sh

echo "== build and test"
cmake --preset test >/dev/null
cmake --build --preset test -j"$jobs"
# Most GL and window tests spend much of their time waiting on the rasteriser or the X
# server, so twice as many as there are cores keep the cores busy.
ctest --preset test -j"$((2 * jobs))"

if [ "${1:-}" = "--quick" ]; then exit 0; fi

echo "== sanitizers (address, undefined)"
cmake --preset asan >/dev/null
cmake --build --preset asan -j"$jobs"
ctest --preset asan -j"$jobs"

echo "== fuzz targets, ${fuzz_seconds}s each"
ZQ_FUZZ_INPUT_SECONDS=${ZQ_FUZZ_INPUT_SECONDS:-10} scripts/fuzz.sh all "${fuzz_seconds}s"
echo "All tests passed."
