#!/usr/bin/env bash
# Builds Debian's Chipmunk source as its own release build (-O3 -DNDEBUG, no
# debug checks) for the physics benchmark, in the folder given (default
# build-bench/peers). Prints the path of the shared library it made; prints
# nothing and fails when the source cannot be had.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build-bench/peers}"
mkdir -p "$dir"
dir="$(cd "$dir" && pwd)"
library="$dir/chipmunk-release/src/libchipmunk.so"
if [ ! -f "$library" ]; then
  source_dir="$(ls -d "$dir"/chipmunk-*/ 2>/dev/null | grep -v release | head -n 1 || true)"
  if [ -z "$source_dir" ]; then
    (cd "$dir" && apt-get source chipmunk >/dev/null 2>&1) || exit 1
    source_dir="$(ls -d "$dir"/chipmunk-*/ | grep -v release | head -n 1)"
  fi
  cmake -S "$source_dir" -B "$dir/chipmunk-release" -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS=-DNDEBUG \
    -DBUILD_DEMOS=OFF -DBUILD_STATIC=OFF -DBUILD_SHARED=ON >/dev/null 2>&1
  cmake --build "$dir/chipmunk-release" -j"$(( $(nproc) < 6 ? $(nproc) : 6 ))" >/dev/null 2>&1
fi
echo "$library"
