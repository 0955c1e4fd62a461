#!/bin/sh
# Builds everything and runs the demo on the built-in default scene.
set -eu
cd "$(dirname "$0")/.."
./scripts/setup.sh
./build/tools/vorlane/vorlane demo --out "${1:-out/demo}" --overwrite  # a demo again replaces the last one
