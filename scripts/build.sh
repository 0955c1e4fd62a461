#!/bin/sh
# Configures and builds the project into $BUILD_DIR (default build/) with $CMAKE_ARGS, using
# what scripts/setup.sh installed; test.sh builds its sanitizer and clang trees this way.
set -eu
cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build}"
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${CMAKE_ARGS:-} >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)"
