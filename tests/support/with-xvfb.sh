#!/usr/bin/env bash
# Runs a command under a private Xvfb on a free display with Mesa's software
# renderer, then stops the server. Usage: with-xvfb.sh COMMAND [ARGS...]
# XVFB_SCREEN sets the screen (default 1280x720x24).
set -u
fdfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1280x720x24}" -nolisten tcp 3>"$fdfile" >/dev/null 2>&1 &
xvfb_pid=$!
# Up to 20 s: a loaded machine can be slow to start the server.
for _ in $(seq 1 400); do
  [ -s "$fdfile" ] && break
  sleep 0.05
done
display=$(head -n1 "$fdfile")
rm -f "$fdfile"
if [ -z "$display" ]; then
  echo "with-xvfb: Xvfb did not start" >&2
  kill "$xvfb_pid" 2>/dev/null
  exit 1
fi
export DISPLAY=":$display"
export LIBGL_ALWAYS_SOFTWARE=1
# Many of these run side by side: two drawing threads each keep the machine responsive.
export LP_NUM_THREADS="${LP_NUM_THREADS:-2}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
"$@"
status=$?
kill "$xvfb_pid" 2>/dev/null
wait "$xvfb_pid" 2>/dev/null
exit $status
