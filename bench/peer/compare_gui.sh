#!/usr/bin/env bash
# Our interface against Dear ImGui's equivalent, interleaved run by run on this machine's
# renderer (both on an offscreen EGL context): the widget interface ImGui's peer mirrors
# (bench/peer/widgets/menu.lua) and the text-heavy case (600 labels of 40 characters),
# each beside its program's empty frame; and the shipped gallery, ours only. Prints the
# median frame times (the median over the rounds of each run's median), each interface's
# own cost (its frame less the empty one) and the ratios ours / ImGui: below 1 we are
# faster. The cpu columns are each process's user and system time a frame, which a busy
# machine disturbs less than the clock (start-up included: compare them case to case);
# the ss (steady state) columns leave start-up out: each case runs a second time for 30 frames, and
# the difference of the two runs' CPU time is divided by the difference of their frames.
#   bench/peer/compare_gui.sh [build dir] [rounds] [frames]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
rounds=${2:-5}
frames=${3:-300}
warm=30
here=$(cd "$(dirname "$0")" && pwd)
ours="$build/bin/zqgpu-headless"
peer="$build/bench/zqgpu-peer-imgui"
[ -x "$peer" ] || { echo "compare_gui.sh: $peer is missing (install libimgui-dev and build)" >&2; exit 2; }

# Data folders with the build's data and one menu.lua each. Ours places 24 models, so its
# unit strip shows cells as ImGui's does; the empty case places the same 24.
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
for case in gallery widgets text empty; do
  mkdir -p "$data/$case/lua"
  for folder in shaders GMs fonts interface; do ln -s "$build/bin/$folder" "$data/$case/$folder"; done
done
cp -r "$build/bin/lua/." "$data/gallery/lua/"
cp "$here/widgets/menu.lua" "$data/widgets/lua/menu.lua"
cp "$here/text_heavy/menu.lua" "$data/text/lua/menu.lua"
printf 'function Init() end\nfunction FROMAPP_FPSCOUNTER(fps) end\n' >"$data/empty/lua/menu.lua"

median_of() { sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
declare -A runs cpus steady
# One run: its median frame into runs[$1], its CPU time a frame into cpus[$1]; then a
# short one, for the CPU time a frame after start-up into steady[$1].
TIMEFORMAT='%U %S'
run() {
  local key=$1
  shift
  { time "$@" --frames "$frames" --stats >"$data/out" 2>/dev/null; } 2>"$data/time"
  runs[$key]+="$(tail -n 1 "$data/out" | sed -n 's/.*median_ms=\([0-9.]*\).*/\1/p') "
  cpus[$key]+="$(awk -v f="$frames" '{printf "%.3f", ($1 + $2) * 1000 / f}' "$data/time") "
  { time "$@" --frames "$warm" --stats >/dev/null 2>&1; } 2>"$data/warm"
  steady[$key]+="$(cat "$data/time" "$data/warm" | awk -v f="$frames" -v w="$warm" \
    'NR == 1 {t = $1 + $2} NR == 2 {printf "%.3f", (t - $1 - $2) * 1000 / (f - w)}') "
}
for ((r = 0; r < rounds; ++r)); do
  for case in widgets text empty; do
    models=24
    [ "$case" = text ] && models=0
    run "ours_$case" "$ours" --data "$data/$case" --models "$models"
    run "imgui_$case" "$peer" --interface "$case"
  done
  run ours_empty0 "$ours" --data "$data/empty" --models 0
  run ours_gallery "$ours" --data "$data/gallery" --models 24
done
m() { printf '%s\n' ${runs[$1]} | median_of; }
c() { printf '%s\n' ${cpus[$1]} | median_of; }
s() { printf '%s\n' ${steady[$1]} | median_of; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", (b > 0 ? a / b : 0)}'; }
less() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.3f", a - b}'; }

printf '%-8s %9s %9s %9s %9s %6s %9s %9s %6s %9s %9s %6s %9s %9s %6s\n' case ours_ms empty_ms imgui_ms empty_ms \
  ratio ours_gui imgui_gui ratio ours_cpu imgui_cpu ratio ours_ss imgui_ss ratio
for case in widgets text gallery; do
  empty=ours_empty
  [ "$case" = text ] && empty=ours_empty0
  a=$(m "ours_$case") ae=$(m "$empty") ac=$(less "$(c "ours_$case")" "$(c "$empty")")
  as=$(less "$(s "ours_$case")" "$(s "$empty")")
  if [ "$case" = gallery ]; then
    printf '%-8s %9.3f %9.3f %9s %9s %6s %9s %9s %6s %9s %9s %6s %9s %9s %6s\n' "$case" "$a" "$ae" - - - \
      "$(less "$a" "$ae")" - - "$ac" - - "$as" - -
    continue
  fi
  b=$(m "imgui_$case") be=$(m imgui_empty) bc=$(less "$(c "imgui_$case")" "$(c imgui_empty)")
  bs=$(less "$(s "imgui_$case")" "$(s imgui_empty)")
  printf '%-8s %9.3f %9.3f %9.3f %9.3f %6s %9s %9s %6s %9s %9s %6s %9s %9s %6s\n' "$case" "$a" "$ae" "$b" "$be" \
    "$(ratio "$a" "$b")" "$(less "$a" "$ae")" "$(less "$b" "$be")" "$(ratio "$(less "$a" "$ae")" "$(less "$b" "$be")")" \
    "$ac" "$bc" "$(ratio "$ac" "$bc")" "$as" "$bs" "$(ratio "$as" "$bs")"
done
echo "ours_gui, imgui_gui: the frame less the empty one (ms); ours_cpu, imgui_cpu: the same in CPU time a frame;"
echo "ours_ss, imgui_ss: the same in CPU time a frame after start-up"
