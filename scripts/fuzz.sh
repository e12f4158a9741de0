#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer,
# in the sanitizer build folder build-asan) and runs one of them, or each in turn, for as
# long as asked:
#   scripts/fuzz.sh                         every target, 60 s each
#   scripts/fuzz.sh fuzz_event_script 2h    one target for two hours (s, m, h; bare = seconds)
#   scripts/fuzz.sh all 1000000runs         every target for a million executions each
# Targets run ZQ_JOBS at a time (default: one a core). One input may take at most
# ZQ_FUZZ_INPUT_SECONDS (default 30) before it counts as a hang. The corpus each target
# grows is kept in build-asan/corpus/TARGET, seeded from the tree's corpus, so a later run
# goes on from there; a crashing or hanging input is written to build-asan/crashes/TARGET/,
# the whole output to build-asan/logs/TARGET.log, and the script fails once the running
# targets have stopped.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:-all}
amount=${2:-60}
jobs=${ZQ_JOBS:-$(nproc)}
input_seconds=${ZQ_FUZZ_INPUT_SECONDS:-30}
build=build-asan

case "$amount" in
  *runs) limit=(-runs="${amount%runs}") ;;
  *h) limit=(-max_total_time=$((${amount%h} * 3600))) ;;
  *m) limit=(-max_total_time=$((${amount%m} * 60))) ;;
  *s) limit=(-max_total_time="${amount%s}") ;;
  *) limit=(-max_total_time="$amount") ;;
esac

cmake --preset asan >/dev/null
cmake --build --preset fuzz -j"$jobs"

if [ "$target" = all ]; then
  targets=$(find $build/fuzz -maxdepth 1 -type f -executable -printf '%f\n' | sort)
else
  [ -x "$build/fuzz/$target" ] || { echo "fuzz.sh: no fuzz target $target in $build/fuzz" >&2; exit 2; }
  targets=$target
fi

# One target: its summary on success, the end of its log and where its inputs are on failure.
run() {
  local name=$1 corpus=$build/corpus/$1 crashes=$build/crashes/$1 log=$build/logs/$1.log status=0
  mkdir -p "$corpus" "$crashes" $build/logs
  local seeds
  seeds=$(cat "$build/fuzz-corpus/$name" 2>/dev/null || true)
  "$build/fuzz/$name" "${limit[@]}" -rss_limit_mb=2048 -timeout="$input_seconds" -print_final_stats=1 \
    -artifact_prefix="$crashes/" "$corpus" $seeds >"$log" 2>&1 || status=$?
  if [ "$status" -eq 0 ]; then
    echo "== $name ${limit[*]}:" $(grep -E '^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)' "$log")
  else
    tail -n 30 "$log"
    echo "fuzz.sh: $name stopped with status $status; inputs in $crashes, output in $log" >&2
  fi
  return "$status"
}

failed=0
running=0
for name in $targets; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
  [ "$failed" -eq 0 ] || break
  run "$name" &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
exit "$failed"
