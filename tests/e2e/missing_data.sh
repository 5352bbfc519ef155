#!/usr/bin/env bash
# Each shipped data file removed in turn: the game still starts, says what is
# missing where it has a message for it, keeps running past the title into a
# match, and quits with status 0 on SIGTERM.
# Usage: missing_data.sh <path-to-brinewhirl> <data-dir>
# MISSING_DATA_EVERY=n removes only every n-th file of the sorted list (default 1).
set -uo pipefail
binary=$(readlink -f "$1")
data=$(readlink -f "$2")
support=$(cd "$(dirname "$0")/../support" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One run without one file; prints "PASS <file>" or "FAIL <file>: why".
run_without() {
  local file=$1 case_dir
  case_dir=$(mktemp -d "$work/case.XXXXXX")
  cp -al "$data" "$case_dir/data"
  rm "$case_dir/data/$file"
  (
    cd "$case_dir/data"
    "$support/with-xvfb.sh" bash -c '
      "$1" >"$2/stdout.txt" 2>&1 &
      game=$!
      # Past the logo with Return held: once loading is done the game says
      # "Title Created"; a release and a press then start a match.
      window=$(timeout 30 xdotool search --sync --name "^Brinewhirl$" 2>/dev/null | head -n1)
      if [ -n "$window" ]; then
        xdotool windowfocus --sync "$window" keydown Return 2>/dev/null
        for _ in $(seq 1 150); do
          grep -q "^Title Created$" "$2/stdout.txt" && break
          kill -0 "$game" 2>/dev/null || break
          sleep 0.1
        done
        xdotool keyup Return 2>/dev/null
        sleep 0.3
        xdotool keydown Return 2>/dev/null
        sleep 0.3
        xdotool keyup Return 2>/dev/null
      fi
      # The match runs for a moment.
      sleep 1.5
      kill -0 "$game" 2>/dev/null || { echo "died" >"$2/why.txt"; wait "$game"; exit 1; }
      kill -TERM "$game"
      wait "$game"
      echo "status $?" >"$2/why.txt"
    ' _ "$binary" "$case_dir"
  )
  local why
  why=$(cat "$case_dir/why.txt" 2>/dev/null)
  if [ "$why" != "status 0" ]; then
    echo "FAIL $file: ${why:-no result}"; tail -5 "$case_dir/stdout.txt"; return
  fi
  local name=${file##*/}
  case "$file" in
    AudioSource/*|Graphics/GLSL/*)
      grep -qF "$name" "$case_dir/stdout.txt" || { echo "FAIL $file: not named"; return; } ;;
  esac
  echo "PASS $file"
}
export -f run_without
export binary data work support
# Nothing here looks at the picture: a small screen keeps the software
# renderer's share of the ten games at a time low.
export XVFB_SCREEN=640x360x24

every=${MISSING_DATA_EVERY:-1}
(cd "$data" && find . -type f ! -name '*LICENSE*' ! -path './autosaves/*' | sed 's|^\./||' | sort) |
  awk -v every="$every" '(NR - 1) % every == 0' |
  xargs -P 10 -I{} bash -c 'run_without "$1"' _ {} >"$work/results.txt"
grep -v '^PASS' "$work/results.txt"
passed=$(grep -c '^PASS' "$work/results.txt")
failed=$(grep -c '^FAIL' "$work/results.txt")
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
