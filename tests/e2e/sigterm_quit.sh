#!/usr/bin/env bash
# SIGTERM reaches the game as a quit: it finishes its frame and exits with 0.
# Usage: sigterm_quit.sh <path-to-brinewhirl> <data-dir>
set -euo pipefail
binary=$(readlink -f "$1")
data=$(readlink -f "$2")
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$data" "$work/data"

cat >"$work/inner.sh" <<'INNER'
#!/usr/bin/env bash
set -u
binary=$1 work=$2
cd "$work/data"
"$binary" >"$work/stdout.txt" 2>&1 &
game=$!
timeout 30 xdotool search --sync --name '^Brinewhirl$' >/dev/null || { kill -KILL "$game"; exit 1; }
kill -TERM "$game"
status=0
wait "$game" || status=$?
exit $status
INNER

status=0
bash "$here/../support/with-xvfb.sh" bash "$work/inner.sh" "$binary" "$work" || status=$?
cat "$work/stdout.txt" 2>/dev/null || true
if [ "$status" -ne 0 ]; then
  echo "FAIL: exit status $status after SIGTERM"
  exit 1
fi
echo "PASS"
