#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what clang-format makes of it
# (the house style is .clang-format at the top); the differences are printed.
# To fix: clang-format -i <file>.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 -n 16 -P "$(nproc)" clang-format --style=file --dry-run -Werror
