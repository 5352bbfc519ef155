#!/usr/bin/env bash
# Starts the real game under a private Xvfb twice: with its data as shipped
# (every shader program builds, the off-screen framebuffer is complete) and
# with one shader file missing (the file is named, the game still runs and
# closes cleanly).
# Usage: renderer_start.sh <path-to-brinewhirl> <data-dir>
set -euo pipefail
binary=$(readlink -f "$1")
data=$(readlink -f "$2")
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O1 -o "$work/close_window" "$here/close_window.c" -lX11

cat >"$work/inner.sh" <<'INNER'
#!/usr/bin/env bash
# Runs under Xvfb: start the game in a data folder, let it draw, close it.
set -u
source "$E2E_SUPPORT/game_window.sh"
binary=$1 dir=$2 out=$3 closer=$4
cd "$dir"
"$binary" >"$out" 2>&1 &
game=$!
wait_for_game_window
sleep 1
close_game_and_exit "$closer"
INNER

export E2E_SUPPORT="$here/../support"
fail=0
run() {  # run <name> <data folder>
  local status=0
  bash "$here/../support/with-xvfb.sh" bash "$work/inner.sh" "$binary" "$2" "$work/$1.txt" "$work/close_window" ||
    status=$?
  echo "--- $1 output"
  cat "$work/$1.txt"
  if [ "$status" -ne 0 ]; then
    echo "FAIL: $1: exit status $status"
    fail=1
  fi
}

cp -r "$data" "$work/full"
run full "$work/full"
grep -q '^GL_FRAMEBUFFER_COMPLETE$' "$work/full.txt" || { echo "FAIL: no complete framebuffer"; fail=1; }
for bad in "Loading Shader Error." "Linking Shader Error." "Could not open file" "Could not init freetype library"; do
  if grep -qF "$bad" "$work/full.txt"; then
    echo "FAIL: \"$bad\" with the shipped data"
    fail=1
  fi
done

cp -r "$data" "$work/broken"
rm "$work/broken/Graphics/GLSL/wave_frag.glsl"
run broken "$work/broken"
grep -q '^Could not open file wave_frag.glsl$' "$work/broken.txt" || { echo "FAIL: missing shader not named"; fail=1; }
grep -q '^GL_FRAMEBUFFER_COMPLETE$' "$work/broken.txt" || { echo "FAIL: start-up stopped at the missing shader"; fail=1; }

[ "$fail" -eq 0 ] && echo "PASS"
exit "$fail"
