#!/usr/bin/env bash
# Installs what the Windows build is missing (scripts/deps-windows.sh), builds Qt and libxlsxwriter
# for Windows once (scripts/qt-windows.sh, scripts/xlsxwriter-windows.sh, cached outside the clone)
# and configures the Windows build in
# build-windows/ with the MinGW-w64 cross compiler. Used by scripts/test-windows.sh and
# scripts/package-windows.sh; prints nothing on its standard output.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps-windows.sh >&2
qt_prefix="$(bash scripts/qt-windows.sh | tail -n 1)"
xlsxwriter_prefix="$(bash scripts/xlsxwriter-windows.sh | tail -n 1)"
arch="$(dpkg-architecture -qDEB_HOST_MULTIARCH)"

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# Qt's own tools (moc, rcc, uic) are the host's: Debian's qt6-base-dev-tools of the same version.
cmake -S . -B build-windows -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$(pwd)/cmake/mingw-w64.cmake" \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$qt_prefix" \
  -DCMAKE_FIND_ROOT_PATH="$qt_prefix;$xlsxwriter_prefix" \
  -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$arch/cmake" \
  -DKALMIR_GTEST_SOURCE=/usr/src/googletest \
  -DKALMIR_BENCH=OFF \
  "${launcher[@]}" >&2
