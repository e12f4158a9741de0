#!/usr/bin/env bash
# Installs the build into a scratch prefix, then checks that every program has its link in
# bin/, that the data folders arrived whole, and that the installed runner, started through
# its link from another folder, draws what the build tree's runner draws, models included.
#   install_test.sh CMAKE BUILD_DIR
set -euo pipefail
cmake=$1 build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$cmake" --install "$build" --prefix "$work/usr" >"$work/install.log"
prefix=$work/usr

fail() { echo "install_test: $*" >&2; exit 1; }

for program in zqgpu-headless gmtool dffgen interfacegen; do
  [ -x "$prefix/bin/$program" ] || fail "no $program in bin/"
done
"$prefix/bin/gmtool" --help >/dev/null || fail "the installed gmtool does not run"
if [ -x "$build/bin/zqgpu" ]; then
  [ -x "$prefix/bin/zqgpu" ] || fail "no zqgpu in bin/"
  entry=$prefix/share/applications/zqgpu.desktop
  grep -qx 'Exec=zqgpu' "$entry" || fail "no desktop entry starting zqgpu"
fi
for folder in GMs fonts interface lua shaders; do
  diff -r -x .stamp "$build/bin/$folder" "$prefix/lib/zqgpu/$folder" >/dev/null || fail "$folder differs from the build's"
done

# The first frame shows no frame rate yet and, without models, nothing random.
cd "$work"
picture=(--size 320x240 --frames 1)
"$prefix/bin/zqgpu-headless" "${picture[@]}" --models 0 --screenshot installed.png >/dev/null
"$build/bin/zqgpu-headless" "${picture[@]}" --models 0 --screenshot built.png >/dev/null
cmp -s installed.png built.png || fail "the installed runner draws another picture than the build's"
"$prefix/bin/zqgpu-headless" "${picture[@]}" --models 400 --layout screen --screenshot models.png >/dev/null
cmp -s installed.png models.png && fail "the installed runner draws no models"
echo "install_test: installed into $prefix and drew the build's picture"
