#!/usr/bin/env bash
# Installs what is missing (with the benchmark-only peers), builds and runs the benchmarks.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh bench
# Chipmunk from Debian's source without its debug checks, as a further peer.
chipmunk_release="$(./scripts/build-chipmunk-release.sh build-bench/peers || true)"
[ -n "$chipmunk_release" ] || echo "Chipmunk release build not made: the bench compares with Debian's build only"
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DBRINEWHIRL_TESTS=OFF -DBRINEWHIRL_BENCH=ON \
  -DCHIPMUNK_RELEASE_LIBRARY="$chipmunk_release" >/dev/null
cmake --build build-bench -j"$(nproc)"

# A display benchmark needs its own Xvfb and a GL window; on a busy machine
# either can fail to come up, so it is tried again a few times.
run_display() {
  local attempt output
  for attempt in 1 2 3; do
    if output=$(tests/support/with-xvfb.sh "$@" 2>&1) && ! grep -q "no OpenGL window" <<<"$output"; then
      printf '%s\n' "$output"
      return 0
    fi
    echo "(display not ready, attempt $attempt of 3)" >&2
    sleep 2
  done
  printf '%s\n' "$output"
  return 1
}

status=0
for b in build-bench/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  case "$b" in
    *_display)
      output=$(run_display "$b" "$@") || status=1
      printf '%s\n' "$output"
      ratio=$(grep -o 'frame_ratio=[0-9.]*' <<<"$output" | head -n1 | cut -d= -f2)
      [ -z "$ratio" ] || echo "Drawing: the arena frame takes $ratio times the SDL_Renderer peer's frame of the same sprites" ;;
    *) "$b" "$@" || status=1 ;;
  esac
  case "$b" in
    *physics_frame)
      echo "Note: Debian's Chipmunk package is built with its debug checks (cpAssert) on, so its times are"
      echo "      slower than a release build of Chipmunk would be." ;;
  esac
done
exit $status
