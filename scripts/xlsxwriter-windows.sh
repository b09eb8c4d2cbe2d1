#!/usr/bin/env bash
# Builds libxlsxwriter, which writes the program's Excel workbooks, for 64-bit Windows (MinGW-w64)
# from Debian's own source package, and installs it into a cache folder outside the clone, keyed by
# the source's version and the options below: a machine builds it once. A static library, so that
# kalmir.exe needs no DLL of it beside itself: with the library's bundled minizip, zlib from
# libz-mingw-w64-dev (linked statically too), and the library's own number formatter, which writes
# a decimal point whatever the locale. Prints the installed prefix last.
#
# The Windows build of the program finds it when the prefix is given beside Qt's:
#   cmake ... -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_FIND_ROOT_PATH="<Qt>;<this prefix>"
# (or in CMAKE_PREFIX_PATH where no toolchain file roots the search).
#
# KALMIR_XLSXWRITER_CACHE sets the cache folder (default: ~/.cache/kalmir-xlsxwriter).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps-windows.sh >&2

version="$(apt-cache showsrc libxlsxwriter | awk '/^Version:/ { print $2; exit }')"
if [ -z "$version" ]; then
  echo "no source package of libxlsxwriter: the deb-src entry of scripts/deps-windows.sh is missing" >&2
  exit 1
fi
upstream="${version%%-*}"

options=(
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=OFF
  -DBUILD_TESTS=OFF
  -DBUILD_EXAMPLES=OFF
  -DUSE_SYSTEM_MINIZIP=OFF
  -DUSE_DTOA_LIBRARY=ON
  -DUSE_NO_MD5=OFF
  -DUSE_OPENSSL_MD5=OFF
  -DZLIB_USE_STATIC_LIBS=ON
)
key="$(printf '%s\n' "$version" "${options[@]}" | sha256sum | cut -c1-12)"
cache="${KALMIR_XLSXWRITER_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kalmir-xlsxwriter}"
prefix="$cache/xlsxwriter-$upstream-mingw64-$key"

if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

work="$cache/work-$key"
rm -rf "$work"
mkdir -p "$work/download"
(cd "$work/download" && apt-get source --download-only "libxlsxwriter=$version" >&2)
dpkg-source --no-check -x "$work/download"/*.dsc "$work/source" >&2

cmake -S "$work/source" -B "$work/build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$(pwd)/cmake/mingw-w64.cmake" \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  "${options[@]}" >&2
cmake --build "$work/build" -j2 >&2
cmake --install "$work/build" >&2

touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
