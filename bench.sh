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
for b in build-bench/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  case "$b" in
    *_display) tests/support/with-xvfb.sh "$b" "$@" ;;
    *) "$b" "$@" ;;
  esac
done
