# Shell pieces for the end-to-end scripts that drive the real game's window
# under Xvfb (with-xvfb.sh). Source it: the functions set and read the
# variables game (the game's process) and window (its X window).

# Starts the game from the copy of its data in WORK/data, its output in
# WORK/stdout.txt and WORK/stderr.txt, and waits for its window.
# Usage: start_game BINARY WORK
start_game() {
  cd "$2/data"
  "$1" >"$2/stdout.txt" 2>"$2/stderr.txt" &
  game=$!
  wait_for_game_window
}

# Up to 30 s for the game's window; without one the game is killed and the
# script exits 1.
wait_for_game_window() {
  if ! window=$(timeout 30 xdotool search --sync --name '^Brinewhirl$' | head -n1) || [ -z "$window" ]; then
    echo "no Brinewhirl window appeared"
    kill -KILL "$game" 2>/dev/null
    exit 1
  fi
}

# Closes the window with the CLOSER program, as a window manager's close
# button would, gives the game 10 s to end (then kills it), and exits with
# the game's status.
# Usage: close_game_and_exit CLOSER
close_game_and_exit() {
  "$1" "$window"
  for _ in $(seq 1 100); do
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$game" 2>/dev/null; then
    echo "the game did not end after its window was closed"
    kill -KILL "$game"
  fi
  local status=0
  wait "$game" || status=$?
  exit $status
}

# Sets fail=1 for each of the LINES the game printed to FILE, and shows them
# counted.
# Usage: fail_on_printed FILE LINES...
fail_on_printed() {
  local file=$1 bad
  shift
  for bad in "$@"; do
    if grep -qF "$bad" "$file"; then
      echo "FAIL: printed \"$bad\":"
      grep -F "$bad" "$file" | sort | uniq -c | head
      fail=1
    fi
  done
}
