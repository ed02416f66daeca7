#!/usr/bin/env bash
# make fuzz: builds every fuzz target with clang, libFuzzer, ASan and UBSan, runs them side
# by side for SECONDS each, and folds what they learnt into the committed corpus.
# usage: run.sh BUILD_DIR SECONDS JOBS
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$1 seconds=$2 jobs=$3

# Debian's clang carries libFuzzer; only fuzzing needs it.
bash scripts/install-packages.sh clang
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMIREL_FUZZ=ON -DMIREL_SANITIZE=ON >/dev/null
cmake --build "$build" --target fuzz_all -j "$jobs"

targets=$(cd "$build/tests/fuzz" && ls fuzz_* | grep -v '_replay$' | sed 's/^fuzz_//')
# The save target opens a store per input: keep those files off the disk.
export TMPDIR=/dev/shm
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:suppressions=$PWD/tests/ubsan.supp
for t in $targets; do
  mkdir -p "out/fuzz/$t/corpus"
  "$build/tests/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="out/fuzz/$t/" "out/fuzz/$t/corpus" "tests/fuzz/corpus/$t" \
    >"out/fuzz/$t/log" 2>&1 &
done
failed=0
wait || failed=1

for t in $targets; do
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "out/fuzz/$t/log" | tail -1)
  crashes=$(find "out/fuzz/$t" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'timeout-*' -o -name 'oom-*' -o -name 'leak-*' \) | wc -l)
  echo "$t: ${seconds}s, ${runs:-?} executions, $crashes findings (out/fuzz/$t/)"
  [ "$crashes" -eq 0 ] || failed=1
  # Only inputs that add coverage join the corpus in the tree.
  "$build/tests/fuzz/fuzz_$t" -merge=1 "tests/fuzz/corpus/$t" "out/fuzz/$t/corpus" >/dev/null 2>&1 || true
done
exit $failed
