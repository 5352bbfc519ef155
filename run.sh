#!/usr/bin/env bash
# Installs what is missing, builds the game in Release and runs it from its data folder.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBRINEWHIRL_TESTS=OFF >/dev/null
cmake --build build --target brinewhirl -j"$(nproc)"
cd data
exec ../build/brinewhirl
