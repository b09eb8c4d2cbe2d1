#!/usr/bin/env bash
# Installs what is missing, builds the program into build/ and makes the Debian package of it in
# build/package/. Works from any folder; prints the package's path last. The package's program
# keeps its records in the per-user data folder always (KALMIR_PACKAGED): it lives in /usr/bin.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALMIR_PACKAGED=ON
cmake --build build -j2 --target kalmir
# One package in the folder: the one just made.
rm -f build/package/*.deb
(cd build && cpack -G DEB -B package)
ls build/package/*.deb
