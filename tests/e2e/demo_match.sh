#!/usr/bin/env bash
# Plays the real game in demonstration mode ("p") for 60 seconds from a copy
# of its data folder under a private Xvfb: no missing level, unknown script or
# sound error is printed, the memory in use stays flat once the pictures have
# loaded (from 20 s on), and the screen shows the match (screenshots at 20 s
# and at the end).
# Usage: demo_match.sh <path-to-brinewhirl> <data-dir>
set -euo pipefail
binary=$(readlink -f "$1")
data=$(readlink -f "$2")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/game_window.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$data" "$work/data"
cc -O1 -o "$work/close_window" "$here/close_window.c" -lX11
shot_dir=${BRINEWHIRL_SHOT_DIR:-$work}
# A minute of software rendering: keep to two of the machine's cores.
export LP_NUM_THREADS=${LP_NUM_THREADS:-2}

cat >"$work/inner.sh" <<'INNER'
#!/usr/bin/env bash
# Runs under Xvfb: start the game, press "p", sample its memory, close it.
set -u
source "$E2E_SUPPORT/game_window.sh"
binary=$1 work=$2 shot_dir=$3
start_game "$binary" "$work"
sleep 1
xdotool key --window "$window" p
rss() { awk '/^VmRSS:/ {print $2}' "/proc/$game/status"; }
sleep 20
import -window root "$shot_dir/demo_match_20s.png"
rss >"$work/rss_start.txt"
sleep 40
rss >"$work/rss_end.txt"
import -window root "$shot_dir/demo_match_60s.png"
close_game_and_exit "$work/close_window"
INNER

export E2E_SUPPORT="$here/../support"
status=0
bash "$here/../support/with-xvfb.sh" bash "$work/inner.sh" "$binary" "$work" "$shot_dir" || status=$?
echo "--- stdout (last lines)"
tail -n 20 "$work/stdout.txt" 2>/dev/null || true

fail=0
if [ "$status" -ne 0 ]; then
  echo "FAIL: exit status $status"
  fail=1
fi
fail_on_printed "$work/stdout.txt" "CAN'T FIND YO LEVEL" "could not be found." "FMOD error!"
start=$(cat "$work/rss_start.txt" 2>/dev/null || echo 0)
end=$(cat "$work/rss_end.txt" 2>/dev/null || echo 0)
echo "resident memory: ${start} kB at 20 s, ${end} kB at 60 s"
# Flat: under 8 MB of growth over the last 40 seconds.
if [ "$start" -eq 0 ] || [ "$end" -gt $((start + 8192)) ]; then
  echo "FAIL: memory grew from ${start} kB to ${end} kB"
  fail=1
fi
[ "$fail" -eq 0 ] && echo "PASS"
exit "$fail"
