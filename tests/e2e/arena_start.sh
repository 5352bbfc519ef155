#!/usr/bin/env bash
# Starts the real game from a copy of its data folder under a private Xvfb and
# looks at it as a player would: once the first picture is up, the screenshot
# must show the sand, the chain walls, the four octopuses near their start
# squares and the four score texts where the camera puts them; then "d" must
# send the red octopus (player 1, on the keyboard) to the right. Nothing may
# report a missing level, script or sound.
# Usage: arena_start.sh <path-to-brinewhirl> <data-dir>
set -euo pipefail
binary=$(readlink -f "$1")
data=$(readlink -f "$2")
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$data" "$work/data"
cc -O1 -o "$work/close_window" "$here/close_window.c" -lX11
cc -O1 -o "$work/arena_look" "$here/arena_look.c"
shot_dir=${BRINEWHIRL_SHOT_DIR:-$work}

cat >"$work/inner.sh" <<'INNER'
#!/usr/bin/env bash
set -u
binary=$1 work=$2 shot_dir=$3
cd "$work/data"
"$binary" >"$work/stdout.txt" 2>"$work/stderr.txt" &
game=$!
finish() {
  "$work/close_window" "$window" 2>/dev/null
  for _ in $(seq 1 200); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$game" 2>/dev/null
  wait "$game" 2>/dev/null
}
if ! window=$(timeout 30 xdotool search --sync --name '^Brinewhirl$' | head -n1) || [ -z "$window" ]; then
  echo "no Brinewhirl window appeared"; kill -KILL "$game" 2>/dev/null; exit 1
fi
# Through the logo to the title with Return held, then Return starts the match.
xdotool keydown --window "$window" Return
for _ in $(seq 1 120); do
  grep -q "Title Created" "$work/stdout.txt" && break
  sleep 0.5
done
xdotool keyup --window "$window" Return
sleep 0.5
xdotool keydown --window "$window" Return; sleep 0.25; xdotool keyup --window "$window" Return
# The first picture of the match.
up=0
for _ in $(seq 1 300); do
  import -window root "$work/shot.png"
  convert "$work/shot.png" "$work/shot.ppm"
  if "$work/arena_look" arena "$work/shot.ppm" >"$work/look.txt"; then up=1; break; fi
  sleep 0.2
done
cp "$work/shot.png" "$shot_dir/arena_start.png"
cat "$work/look.txt"
if [ "$up" -ne 1 ]; then echo "FAIL: the arena is not on screen"; finish; exit 1; fi

# Player 1 hops right on "d"; the first section's slow motion may hold it a while.
start_x=$("$work/arena_look" red "$work/shot.ppm")
moved=0
for _ in $(seq 1 40); do
  xdotool keydown --window "$window" d; sleep 0.1; xdotool keyup --window "$window" d
  sleep 0.5
  import -window root "$work/after.png"
  convert "$work/after.png" "$work/after.ppm"
  x=$("$work/arena_look" red "$work/after.ppm")
  if [ "$x" -gt $((start_x + 40)) ]; then moved=1; break; fi
done
cp "$work/after.png" "$shot_dir/arena_after_d.png"
echo "red octopus at x $start_x, after d at x $x"
finish
[ "$moved" -eq 1 ] || { echo "FAIL: player 1 did not move right on d"; exit 1; }
exit 0
INNER

status=0
bash "$here/../support/with-xvfb.sh" bash "$work/inner.sh" "$binary" "$work" "$shot_dir" || status=$?
echo "--- stdout"
grep -v '^ALSA' "$work/stdout.txt" 2>/dev/null | sort | uniq -c || true

fail=0
[ "$status" -eq 0 ] || { echo "FAIL: status $status"; fail=1; }
for line in "could not be found." "CAN'T FIND YO LEVEL" "FMOD error" "Error Loading Texture"; do
  if grep -q "$line" "$work/stdout.txt"; then echo "FAIL: stdout has \"$line\""; fail=1; fi
done
[ "$fail" -eq 0 ] && echo "PASS"
exit "$fail"
