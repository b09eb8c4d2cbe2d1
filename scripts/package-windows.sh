#!/usr/bin/env bash
# Installs what is missing, builds the Windows program in build-windows/ and makes its installer
# kalmir-<version>-win64.exe (NSIS) and a zip of the same files in build-windows/package/. Works
# from any folder; prints the installer's path last.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/configure-windows.sh
cmake --build build-windows -j2 --target kalmir
# Only the packages just made stand in the folder.
rm -rf build-windows/package
(cd build-windows && cpack -G ZIP -B package >&2 && cpack -G NSIS -B package >&2)
rm -rf build-windows/package/_CPack_Packages
ls build-windows/package/*.zip >&2
ls build-windows/package/kalmir-*-win64.exe
