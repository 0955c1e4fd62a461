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
nlohmann-json3-dev
nodejs
chromium
clang
libclang-rt-dev
"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
command -v npm >/dev/null 2>&1 || missing="$missing npm"  # Debian's nodejs comes without it
if [ -n "$missing" ]; then
  echo "setup: installing$missing" >&2
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -q
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q $missing
fi

# npm packages, each in its own folder, installed from its lock file (offline after), again
# when the lock changed: the tests' glTF validator and browser driver, and three.js for the
# compare page, bundled with the viewer's code into one script that a page opened from disk loads.
for dir in tests/vorlane/gltf_validator tools/vorlane/compare/web tests/vorlane/browser; do
  [ "$dir/node_modules/.package-lock.json" -nt "$dir/package-lock.json" ] || (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error)
done
# The bundle again only when the viewer's code or three.js changed since it was made.
web=tools/vorlane/compare/web
if [ ! -f "$web/dist/vorlane-viewer.js" ] || [ "$web/viewer.js" -nt "$web/dist/vorlane-viewer.js" ] ||
   [ "$web/node_modules/.package-lock.json" -nt "$web/dist/vorlane-viewer.js" ]; then
  (cd "$web" && npm run --silent build)
fi

./scripts/build.sh
