#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running need, and only those missing.
# Sourced by test.sh and run.sh; safe to run again: a complete machine installs nothing.
set -euo pipefail

packages=(
  cmake g++ ninja-build pkg-config
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-qpa-plugins qt6-translations-l10n libqt6svg6 libgl-dev fonts-dejavu-extra
  # Inflates the zip archive a work book statement may come in.
  zlib1g-dev
  # The window tests' second font set (tests/fonts/fonts.conf), and the Liberation fonts that many
  # desktops have beside it: the first run takes them where a window asks for Arial's metrics.
  fonts-urw-base35 fonts-liberation
  dpkg-dev file desktop-file-utils appstream
  poppler-utils
  # The Excel workbooks: the library that writes them; the Russian locale for their tests, which
  # write a workbook under a locale whose decimal separator is a comma.
  libxlsxwriter-dev locales
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

if ! locale -a 2>/dev/null | grep -qix 'ru_RU.utf8'; then
  echo "Making the locale ru_RU.UTF-8"
  "${sudo_cmd[@]}" localedef -i ru_RU -f UTF-8 ru_RU.UTF-8
fi
