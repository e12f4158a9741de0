#!/bin/sh
# Rewrites the golden pictures in tests/golden from the headless runner, after a
# deliberate change to what the interface draws. Look at them (git diff names the
# changed ones) before committing.
#   scripts/update-golden.sh [build folder]
set -e
build=${1:-build}
cmake --build "$build" --target golden_picture_test
ZQ_UPDATE_GOLDEN=1 ctest --test-dir "$build" -R GoldenPictureTest --output-on-failure
