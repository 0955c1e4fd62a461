#!/bin/sh
# Builds and runs every test, then again under AddressSanitizer and UndefinedBehaviorSanitizer
# with GCC and with clang (whose UBSan sees more, null-pointer offsets for one), runs each fuzz
# harness for a bounded number of new inputs, cross-builds for Windows and runs the plug-in's
# suites there under Wine, and runs the benchmark once on a small size so that it keeps building
# and running.
set -eu
cd "$(dirname "$0")/.."
./scripts/setup.sh  # packages, npm and the viewer's bundle once; the other trees only build

ctest --test-dir build --output-on-failure -j"$(nproc)"

export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp" ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
BUILD_DIR=build-sanitize CMAKE_ARGS="-DVORLANE_SANITIZE=ON -DVORLANE_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug" ./scripts/build.sh
ctest --test-dir build-sanitize --output-on-failure -j"$(nproc)"

BUILD_DIR=build-clang CC=clang CXX=clang++ \
  CMAKE_ARGS="-DVORLANE_SANITIZE=ON -DVORLANE_FUZZ=ON -DVORLANE_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug" ./scripts/build.sh
ctest --test-dir build-clang --output-on-failure -j"$(nproc)"
./scripts/fuzz.sh build-clang
./scripts/test-windows.sh

if [ -x build/bench/vorlane_bench ]; then
  ./build/bench/vorlane_bench --benchmark_filter="${BENCH_SMOKE_FILTER:-/100000/4$}" --benchmark_min_time=0.01
fi
