#!/usr/bin/env bash
# Without an OpenGL-capable video driver the game says what failed and exits
# with a non-zero status instead of crashing.
# Usage: startup_failure.sh <path-to-brinewhirl> <data-dir>
set -uo pipefail
binary=$(readlink -f "$1")
data=$(readlink -f "$2")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$data" "$work/data"
cd "$work/data"

SDL_VIDEODRIVER=dummy timeout 30 "$binary" >"$work/stdout.txt" 2>&1
status=$?
cat "$work/stdout.txt"
fail=0
if [ "$status" -eq 0 ] || [ "$status" -ge 124 ]; then
  echo "FAIL: exit status $status, expected a plain failure"
  fail=1
fi
if ! grep -q "^Window could not be created SDL Error: " "$work/stdout.txt"; then
  echo "FAIL: the window failure was not reported"
  fail=1
fi
if ! grep -q "^Height: 0$" "$work/stdout.txt"; then
  echo "FAIL: the failed display query did not print zeros"
  fail=1
fi
[ "$fail" -eq 0 ] && echo "PASS"
exit "$fail"
