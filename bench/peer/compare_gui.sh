#!/usr/bin/env bash
# Our interface against Dear ImGui's equivalent, interleaved run by run on this machine's
# renderer (both on an offscreen EGL context): the shipped menu.lua and the text-heavy
# case (600 labels of 40 characters), each beside its program's empty frame. Prints the
# median frame times (the median over the rounds of each run's median), each interface's
# own cost (its frame less the empty one) and the ratios ours / ImGui: below 1 we are faster.
#   bench/peer/compare_gui.sh [build dir] [rounds] [frames]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
rounds=${2:-5}
frames=${3:-300}
here=$(cd "$(dirname "$0")" && pwd)
ours="$build/bin/zqgpu-headless"
peer="$build/bench/zqgpu-peer-imgui"
[ -x "$peer" ] || { echo "compare_gui.sh: $peer is missing (install libimgui-dev and build)" >&2; exit 2; }

# Data folders with the build's data and one menu.lua each. Ours places 24 models, so its
# unit strip shows cells as ImGui's does; the empty case places the same 24.
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
for case in shipped text empty; do
  mkdir -p "$data/$case/lua"
  for folder in shaders GMs fonts interface; do ln -s "$build/bin/$folder" "$data/$case/$folder"; done
done
cp -r "$build/bin/lua/." "$data/shipped/lua/"
cp "$here/text_heavy/menu.lua" "$data/text/lua/menu.lua"
printf 'function Init() end\nfunction FROMAPP_FPSCOUNTER(fps) end\n' >"$data/empty/lua/menu.lua"

median_of() { sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
run_median() { "$@" --frames "$frames" --stats 2>/dev/null | tail -n 1 | sed -n 's/.*median_ms=\([0-9.]*\).*/\1/p'; }

declare -A runs
for ((r = 0; r < rounds; ++r)); do
  for case in shipped text empty; do
    models=24
    [ "$case" = text ] && models=0
    runs[ours_$case]+="$(run_median "$ours" --data "$data/$case" --models "$models") "
    runs[imgui_$case]+="$(run_median "$peer" --interface "$case") "
  done
  runs[ours_empty0]+="$(run_median "$ours" --data "$data/empty" --models 0) "
done
m() { printf '%s\n' ${runs[$1]} | median_of; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", (b > 0 ? a / b : 0)}'; }
less() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.3f", a - b}'; }

printf '%-8s %10s %10s %10s %10s %7s %12s %12s %7s\n' case ours_ms empty_ms imgui_ms empty_ms ratio ours_gui_ms imgui_gui_ms ratio
for case in shipped text; do
  empty=ours_empty
  [ "$case" = text ] && empty=ours_empty0
  a=$(m "ours_$case") ae=$(m "$empty") b=$(m "imgui_$case") be=$(m imgui_empty)
  printf '%-8s %10.3f %10.3f %10.3f %10.3f %7s %12s %12s %7s\n' "$case" "$a" "$ae" "$b" "$be" "$(ratio "$a" "$b")" \
    "$(less "$a" "$ae")" "$(less "$b" "$be")" "$(ratio "$(less "$a" "$ae")" "$(less "$b" "$be")")"
done
