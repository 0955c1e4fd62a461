#!/bin/sh
# Runs each libFuzzer harness of tests/fuzz for a bounded number of new inputs from its checked-in
# seeds, with a fixed seed so that a failure repeats. New inputs go to a scratch folder; a
# failing input is kept in BUILD_DIR/fuzz-artifacts/. Usage: scripts/fuzz.sh BUILD_DIR [RUNS_SCALE]
# (a build with VORLANE_FUZZ=ON; RUNS_SCALE multiplies the default numbers of inputs).
set -eu
cd "$(dirname "$0")/.."
build="$1"
scale="${2:-1}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
artifacts="$build/fuzz-artifacts"
mkdir -p "$artifacts"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT INT TERM

run() {  # harness, inputs, longest input in bytes
  mkdir -p "$scratch/$1"
  "$build/tests/fuzz/fuzz_$1" -seed=1 -runs="$(($2 * scale))" -max_len="$3" -timeout=30 -print_final_stats=1 \
    -artifact_prefix="$artifacts/$1-" "$scratch/$1" "tests/fuzz/corpus/$1" 2>"$scratch/$1.log" || {
    tail -n 60 "$scratch/$1.log" >&2
    echo "fuzz: fuzz_$1 failed; the input is in $artifacts" >&2
    exit 1
  }
  echo "fuzz: fuzz_$1: $(grep -m1 '^stat::number_of_executed_units' "$scratch/$1.log" | cut -d: -f4 | tr -d ' ') inputs, no fault"
}

# Side by side: each harness is one process on one core.
run blend 10000 4096 &
blend=$!
run model_path 150000 8192 &
model=$!
status=0
wait "$blend" || status=1
wait "$model" || status=1
exit "$status"
