#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-asan/ and runs every test there. Leaks kept by system libraries are
# suppressed through tests/support/sanitizer-leaks.supp; any other report fails
# its test. Extra arguments go to ctest (e.g. -R RetiredComponents).
# LeakSanitizer itself now and then fails to stop a process's threads on a busy
# machine ("LeakSanitizer has encountered a fatal error"): that is no finding,
# so tests that failed only that way run once more, and nothing else does.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Release -DBRINEWHIRL_TESTS=ON -DBRINEWHIRL_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$(nproc)"
cd build-asan
if ctest --output-on-failure -j"$(nproc)" "$@"; then
  exit 0
fi

log=Testing/Temporary/LastTest.log
failed=Testing/Temporary/LastTestsFailed.log
rerun=()
while IFS=: read -r _ name; do
  output=$(awk -v name="$name" '$0 ~ "Testing: " name "$" {on=1} on {print} on && /^Test time/ {exit}' "$log")
  if ! grep -q "LeakSanitizer has encountered a fatal error" <<<"$output"; then
    exit 1
  fi
  rerun+=("$name")
done <"$failed"
[ "${#rerun[@]}" -gt 0 ] || exit 1
echo "Running again, as LeakSanitizer could not check them: ${rerun[*]}"
pattern=$(printf '^%s$|' "${rerun[@]}")
ctest --output-on-failure -j"$(nproc)" -R "${pattern%|}"
