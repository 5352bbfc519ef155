#!/usr/bin/env bash
# Starts the real game from a copy of its data folder under a private Xvfb,
# waits for its window, takes a screenshot, closes the window and checks the
# exit status and the start-up lines.
# Usage: window_start.sh <path-to-brinewhirl> <data-dir>
set -euo pipefail
binary=$(readlink -f "$1")
data=$(readlink -f "$2")
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$data" "$work/data"
cc -O1 -o "$work/close_window" "$here/close_window.c" -lX11
shot_dir=${BRINEWHIRL_SHOT_DIR:-$work}

cat >"$work/inner.sh" <<'INNER'
#!/usr/bin/env bash
# Runs under Xvfb: start the game, wait for the window, screenshot, close.
set -u
source "$E2E_SUPPORT/game_window.sh"
binary=$1 work=$2 shot_dir=$3
start_game "$binary" "$work"
# A few frames on screen before the picture.
sleep 1
xdotool getwindowgeometry --shell "$window" >"$work/geometry.txt"
import -window root "$shot_dir/window_start.png"
# Close it as a window manager's close button would.
close_game_and_exit "$work/close_window"
INNER

export E2E_SUPPORT="$here/../support"
status=0
bash "$here/../support/with-xvfb.sh" bash "$work/inner.sh" "$binary" "$work" "$shot_dir" || status=$?
echo "--- stdout"
cat "$work/stdout.txt" 2>/dev/null || true
echo "--- stderr"
cat "$work/stderr.txt" 2>/dev/null || true

fail=0
if [ "$status" -ne 0 ]; then
  echo "FAIL: exit status $status"
  fail=1
fi
for line in "Height: " "Width: " "Refresh Rate: "; do
  if ! grep -q "^$line[0-9-]*$" "$work/stdout.txt"; then
    echo "FAIL: no start-up line \"$line\""
    fail=1
  fi
done
# Desktop full-screen on the 1280x720 test screen.
if ! grep -q '^WIDTH=1280$' "$work/geometry.txt" || ! grep -q '^HEIGHT=720$' "$work/geometry.txt"; then
  echo "FAIL: the window does not fill the screen:" $(cat "$work/geometry.txt")
  fail=1
fi
if [ ! -s "$shot_dir/window_start.png" ]; then
  echo "FAIL: no screenshot"
  fail=1
fi
[ "$fail" -eq 0 ] && echo "PASS"
exit "$fail"
