#!/usr/bin/env bash
# Builds Qt Base for 64-bit Windows (MinGW-w64) from Debian's own source package of qt6-base, with
# the host tools of the installed qt6-base-dev-tools, and installs it into a cache folder outside the
# clone, keyed by Qt's version and the configure options below: a machine builds it once. Prints the
# installed prefix last. Used by scripts/test-windows.sh and scripts/package-windows.sh.
#
# KALMIR_QT_CACHE sets the cache folder (default: ~/.cache/kalmir-qt).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps-windows.sh >&2

arch="$(dpkg-architecture -qDEB_HOST_MULTIARCH)"
version="$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)"
upstream="${version%%+*}"
upstream="${upstream%%-*}"

# Only what the program and its tests need: Core, Gui, Widgets, PrintSupport, Test, and the SVG
# image plugin's needs (Qt SVG is built beside it below). No D-Bus, no SQL, no network, no ICU:
# Windows-1251 is converted by the Windows API. Debian's source leaves out wintab.h, hence no
# tablet events; the Windows platform plugin of Qt 6.4 needs OpenGL, so it stays (dynamic).
options=(
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=ON
  -DQT_BUILD_EXAMPLES=OFF
  -DQT_BUILD_TESTS=OFF
  -DQT_BUILD_BENCHMARKS=OFF
  -DQT_BUILD_MANUAL_TESTS=OFF
  -DFEATURE_icu=OFF
  -DFEATURE_tabletevent=OFF
  -DFEATURE_dbus=OFF
  -DFEATURE_sql=OFF
  -DFEATURE_network=OFF
  -DFEATURE_xml=OFF
  -DFEATURE_opengl_dynamic=ON
  -DFEATURE_vulkan=OFF
  -DFEATURE_jpeg=OFF
  -DFEATURE_gif=OFF
  -DFEATURE_system_zlib=OFF
  -DFEATURE_system_pcre2=OFF
  -DFEATURE_system_freetype=OFF
  -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_system_png=OFF
  -DFEATURE_system_doubleconversion=OFF
)
key="$(printf '%s\n' "$version" "${options[@]}" | sha256sum | cut -c1-12)"
cache="${KALMIR_QT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kalmir-qt}"
prefix="$cache/qt-$upstream-mingw64-$key"

if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

work="$cache/work-$key"
mkdir -p "$work"
toolchain="$(pwd)/cmake/mingw-w64.cmake"

# fetch_source PACKAGE: unpacks Debian's source of PACKAGE (the installed version) into $work and
# prints its folder; fails when the source cannot be had.
fetch_source() {
  local package="$1" source_version
  source_version="$(apt-cache showsrc "$package" | awk '/^Version:/ { print $2; exit }')"
  local folder="$work/$package-src"
  if [ ! -f "$folder/.unpacked" ]; then
    rm -rf "$folder" "$work/download-$package"
    mkdir -p "$work/download-$package"
    (cd "$work/download-$package" && apt-get source --download-only "$package=$source_version" >&2) || return 1
    dpkg-source --no-check -x "$work/download-$package"/*.dsc "$folder" >&2 || return 1
    touch "$folder/.unpacked"
  fi
  echo "$folder"
}

source_dir="$(fetch_source qt6-base)"
build_dir="$work/build-base"
cmake -S "$source_dir" -B "$build_dir" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$arch/cmake" \
  "${options[@]}" >&2
cmake --build "$build_dir" -j2 >&2
cmake --install "$build_dir" >&2

# The window's icon is an SVG: the image plugin of Qt SVG draws it. Where Debian's source of Qt SVG
# cannot be had, Qt is complete without it: the Windows program then shows the icon of its own
# resources, and its package holds no SVG plugins.
if svg_dir="$(fetch_source qt6-svg)"; then
  cmake -S "$svg_dir" -B "$work/build-svg" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$arch/cmake" \
    -DCMAKE_BUILD_TYPE=Release -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF >&2
  cmake --build "$work/build-svg" -j2 >&2
  cmake --install "$work/build-svg" >&2
else
  echo "warning: Debian's source of qt6-svg could not be fetched: Qt for Windows is built without Qt SVG" >&2
fi

touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
