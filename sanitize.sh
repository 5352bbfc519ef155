#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-asan/ and runs every test there. Leaks kept by system libraries are
# suppressed through tests/support/sanitizer-leaks.supp; any other report fails
# its test. Extra arguments go to ctest (e.g. -R RetiredComponents).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Release -DBRINEWHIRL_TESTS=ON -DBRINEWHIRL_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$(nproc)"
cd build-asan
ctest --output-on-failure -j"$(nproc)" "$@"
