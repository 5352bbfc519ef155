#!/usr/bin/env bash
# Frames a second of the real game through its demonstration match, on the
# renderer the machine has (llvmpipe at two threads under a private Xvfb):
# every buffer swap is timed by a preloaded shim, and a screenshot is taken
# every SHOT_EVERY seconds so a slow second can be matched to its section.
# Prints each second's frame count and the lowest, median and highest.
# Usage: run.sh <path-to-brinewhirl> <data-dir> [seconds] [shot-dir]
set -euo pipefail
binary=$(readlink -f "$1")
data=$(readlink -f "$2")
seconds=${3:-150}
here=$(cd "$(dirname "$0")" && pwd)
support="$here/../../tests/support"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shot_dir=${4:-$work}
mkdir -p "$shot_dir"
cp -r "$data" "$work/data"
cc -O1 -shared -fPIC -o "$work/swap_clock.so" "$here/swap_clock.c" -ldl
cc -O1 -o "$work/close_window" "$here/../../tests/e2e/close_window.c" -lX11
export LP_NUM_THREADS=${LP_NUM_THREADS:-2}

cat >"$work/inner.sh" <<'INNER'
#!/usr/bin/env bash
set -u
source "$E2E_SUPPORT/game_window.sh"
binary=$1 work=$2 seconds=$3 shot_dir=$4
LD_PRELOAD="$work/swap_clock.so" SWAP_CLOCK_FILE="$work/swaps.txt" start_game "$binary" "$work"
sleep 1
xdotool key --window "$window" p
for ((t = 0; t < seconds; t += ${SHOT_EVERY:-10})); do
  sleep "${SHOT_EVERY:-10}"
  import -window root "$shot_dir/game_rate_$(printf %03d $((t + ${SHOT_EVERY:-10})))s.png"
done
close_game_and_exit "$work/close_window"
INNER

E2E_SUPPORT="$support" bash "$support/with-xvfb.sh" bash "$work/inner.sh" "$binary" "$work" "$seconds" "$shot_dir" || true
[ -s "$work/swaps.txt" ] || { echo "no frames recorded"; exit 1; }
awk '{ s = int($1 / 1000); n[s]++; if (s > last) last = s }
  END {
    for (s = 0; s < last; s++) { printf "%d s: %d fps\n", s, n[s]; v[s] = n[s] }
    # Sorted counts of the whole seconds (the last, partial one left out).
    for (i = 0; i < last; i++) for (j = i + 1; j < last; j++) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
    printf "frames a second over %d s: lowest %d, median %d, highest %d\n", last, v[0], v[int(last / 2)], v[last - 1]
  }' "$work/swaps.txt"
