#!/usr/bin/env bash
# Installs what is missing (with the benchmark-only peers), builds and runs the benchmarks.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh bench
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DBRINEWHIRL_TESTS=OFF -DBRINEWHIRL_BENCH=ON >/dev/null
cmake --build build-bench -j"$(nproc)"
for b in build-bench/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  case "$b" in
    *_display) tests/support/with-xvfb.sh "$b" "$@" ;;
    *) "$b" "$@" ;;
  esac
done
