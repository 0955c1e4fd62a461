#!/bin/sh
# Cross-builds the plug-in, the SDK stand-in and their test suites for 64-bit Windows with
# MinGW-w64 into build-windows/, and runs the suites under Wine in a prefix of that folder.
# Every Wine process started here ends with the script: the prefix's wineserver is stopped on exit.
set -eu
cd "$(dirname "$0")/.."

PACKAGES="cmake make g++ libgtest-dev g++-mingw-w64-x86-64-posix wine64 googletest"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  echo "test-windows: installing$missing" >&2
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -q
  # Wine without its recommendations (fonts, sound, 32-bit parts): the suites are console programs.
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing
fi

BUILD_DIR="${WINDOWS_BUILD_DIR:-build-windows}"
JOBS="${JOBS:-$(nproc)}"
start=$(date +%s)
cmake -S . -B "$BUILD_DIR" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD_DIR" -j"$JOBS"
built=$(date +%s)

WINEPREFIX="$PWD/$BUILD_DIR/wine"
WINEDEBUG=-all
export WINEPREFIX WINEDEBUG
stop_wine() {
  # The prefix's wineserver, and with it every Wine process of the prefix.
  /usr/lib/wine/wineserver -k 2>/dev/null || true
  /usr/lib/wine/wineserver -w 2>/dev/null || true
}
trap stop_wine EXIT
trap 'exit 130' INT TERM
# The prefix once, before the suites, so that they do not race to create it.
/usr/lib/wine/wine64 cmd /c exit 0 >/dev/null 2>&1 || true

ctest --test-dir "$BUILD_DIR" --output-on-failure -j"${CTEST_JOBS:-4}"

# The same inputs through the Linux and the Windows build: the core blend per instruction set
# and the plug-in in the host, compared bit for bit (tests/crossplatform/positions_dump.cpp).
# The Linux build of ./scripts/setup.sh when there is one, else a small one of its own.
linux="build"
if [ ! -x "$linux/tests/positions_dump" ] || [ ! -f "$linux/plugin/VorlaneOp.so" ]; then
  linux="$BUILD_DIR/linux"
  cmake -S . -B "$linux" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORLANE_BUILD_TOOLS=OFF -DVORLANE_BUILD_BENCH=OFF >/dev/null
  cmake --build "$linux" -j"$JOBS" --target positions_dump VorlaneOp
fi
"$linux/tests/positions_dump" "$PWD/$linux/plugin/VorlaneOp.so" > "$BUILD_DIR/positions-linux.txt"
/usr/lib/wine/wine64 "$BUILD_DIR/bin/positions_dump.exe" "$PWD/$BUILD_DIR/plugin/VorlaneOp.dll" > "$BUILD_DIR/positions-windows.txt"
"$linux/tests/positions_dump" --compare "$BUILD_DIR/positions-linux.txt" "$BUILD_DIR/positions-windows.txt"
end=$(date +%s)
echo "test-windows: build $((built - start)) s, tests $((end - built)) s"
