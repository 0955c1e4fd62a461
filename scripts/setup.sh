#!/bin/sh
# Installs what the project needs on a Debian machine and builds it into build/.
set -eu
cd "$(dirname "$0")/.."

PACKAGES="
cmake
g++
make
pkg-config
libgtest-dev
libgmock-dev
libbenchmark-dev
libassimp-dev
assimp-testmodels
libcairo2-dev
binutils
libcli11-dev
libtinygltf-dev
chromium
"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
# Node.js with npm for the compare page's three.js and its browser test (any source of it will do).
command -v npm >/dev/null 2>&1 || missing="$missing nodejs npm"
if [ -n "$missing" ]; then
  echo "setup: installing$missing" >&2
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -q
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q $missing
fi

# npm packages, each folder with its own lock: three.js for the compare page (bundled with the
# viewer's code into one script a page opened from disk can load), the browser test's driver.
for dir in tools/vorlane/compare/web tests/vorlane/browser; do
  if [ ! "$dir/node_modules/.package-lock.json" -nt "$dir/package-lock.json" ]; then
    (cd "$dir" && npm ci --no-audit --no-fund)
  fi
done
(cd tools/vorlane/compare/web && npm run --silent build)

BUILD_DIR="${BUILD_DIR:-build}"
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${CMAKE_ARGS:-} >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)"
