#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for a while from a scratch copy
# of the data folder. Usage: ./fuzz.sh [seconds per target, default 60]
# A finding is written to build-fuzz/findings/<target>/; copy it into
# tests/fuzz/findings/<reader|level|frames|editor|bank>/ so the regular suite
# replays it. FUZZ_TARGETS="frames editor" runs only those.
set -euo pipefail
cd "$(dirname "$0")"
seconds=${1:-60}
./scripts/install-deps.sh fuzz
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBRINEWHIRL_TESTS=OFF -DBRINEWHIRL_FUZZ=ON >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target fuzz_text_reader fuzz_level_file fuzz_level_frames fuzz_editor fuzz_sound_bank

root=$(pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r data "$work/data"

# Seeds: the project's own fixtures and shipped files.
seed() {  # seed <corpus> <files...>
  local corpus=$1; shift
  mkdir -p "$corpus"
  for f in "$@"; do [ -f "$f" ] && cp "$f" "$corpus/" || true; done
}
levels=(tests/objects/fixtures/* tests/fuzz/findings/level/*)
for f in data/*; do [ -f "$f" ] && levels+=("$f"); done
seed build-fuzz/corpus/level "${levels[@]}"
seed build-fuzz/corpus/frames "${levels[@]}" tests/fuzz/findings/frames/*
seed build-fuzz/corpus/editor "${levels[@]}" tests/fuzz/findings/editor/*
seed build-fuzz/corpus/reader "${levels[@]}" tests/fuzz/findings/reader/*
seed build-fuzz/corpus/bank data/AudioSource/*.bank tests/fuzz/findings/bank/*

targets=${FUZZ_TARGETS:-reader level frames editor bank}
run() {  # run <program> <corpus> <dict>
  local program=$1 corpus=$2 dict=$3
  [[ " $targets " == *" $corpus "* ]] || return 0
  mkdir -p "build-fuzz/findings/$corpus"
  echo "== $program: ${seconds}s"
  (cd "$work/data" && SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy \
    ASAN_OPTIONS=detect_leaks=0 "$root/build-fuzz/tests/fuzz/$program" \
    -max_total_time="$seconds" -timeout=30 -close_fd_mask=1 -dict="$root/tests/fuzz/dict/$dict" \
    -artifact_prefix="$root/build-fuzz/findings/$corpus/" -print_final_stats=1 \
    "$root/build-fuzz/corpus/$corpus") 2>&1 | grep -E "^(#[0-9]+ *DONE|stat::number_of_executed_units|stat::peak_rss_mb|==[0-9]+==ERROR|SUMMARY|artifact_prefix|Test unit written)" || true
}
run fuzz_text_reader reader level.dict
run fuzz_level_file level level.dict
run fuzz_level_frames frames level.dict
run fuzz_editor editor level.dict
run fuzz_sound_bank bank bank.dict
# Slow inputs are kept to look at, not counted as findings.
found=$(find build-fuzz/findings -type f ! -name 'slow-unit-*' | wc -l)
echo "findings: $found"
[ "$found" -eq 0 ]
