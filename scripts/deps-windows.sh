#!/usr/bin/env bash
# Installs the Debian packages that building, packaging and testing the Windows program need, and
# only those missing: the MinGW-w64 cross compiler and its zlib (for the statement's zip files and
# libxlsxwriter), Wine, NSIS, Qt's host tools and the source client. Debian's sources of qt6-base and
# libxlsxwriter need a deb-src entry for the archive the machine already uses: it is made once, from
# the machine's own entries.
set -euo pipefail

packages=(
  g++-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64-x86-64 libz-mingw-w64-dev
  wine wine64 nsis
  # Wine's Tahoma, in the fonts of the window tests under Wine (cmake/WineTests.cmake).
  fonts-wine
  qt6-base-dev-tools qt6-base-dev dpkg-dev perl cmake ninja-build googletest
  zip unzip
  # The icon of the program and of its installer, drawn from its SVG; Qt's Russian texts for the package.
  librsvg2-bin icoutils qt6-translations-l10n
)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

sources=/etc/apt/sources.list.d/debian.sources
source_entries=/etc/apt/sources.list.d/kalmir-deb-src.sources
updated=no
if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ \
  && ! grep -qs '^deb-src ' /etc/apt/sources.list; then
  if [ -f "$sources" ]; then
    sed 's/^Types:.*/Types: deb-src/' "$sources" | "${sudo_cmd[@]}" tee "$source_entries" >/dev/null
  elif [ -f /etc/apt/sources.list ]; then
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' \
      | "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/kalmir-deb-src.list >/dev/null
  fi
  "${sudo_cmd[@]}" apt-get update
  updated=yes
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  if [ "$updated" = no ]; then
    "${sudo_cmd[@]}" apt-get update
  fi
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
