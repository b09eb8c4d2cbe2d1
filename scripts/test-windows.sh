#!/usr/bin/env bash
# Builds the Windows program and its tests in build-windows/ with the MinGW-w64 cross compiler and
# runs them all under Wine (offscreen, no display), the window tests too; checks that the Windows
# store writes the same data file as the Linux one; builds the installer and the zip, installs the
# program silently under Wine and asks it --version. Installs what is missing and builds Qt for
# Windows once (cached outside the clone).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/configure-windows.sh
cmake --build build-windows -j2

export WINEPREFIX="$PWD/build-windows/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
run_wine=build-windows/wine-run.sh
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "== A fresh Wine prefix in build-windows/wineprefix"
  wineboot --init
  wineserver --wait
fi

# One lasting Wine server, whose own processes start here: started by a test, they would keep that
# test's output open, and CTest would wait for them to its timeout. A server left over from an
# earlier run on this prefix goes first.
wineserver -k 2>/dev/null || true
wineserver -p
"$run_wine" cmd /c exit

echo "== The tests under Wine"
# Every test program runs under Wine on Qt's offscreen platform, the window tests too: no display and
# no X server. Wine hands a program no variable QT_* of its environment, so build-windows/wine-run.sh
# passes CTest's QT_QPA_PLATFORM=offscreen and the tests' fonts as WINEQT_* (without that the tests
# ran on the Windows platform, without a display, and a window never became active). The second
# font set stays on Linux: under Wine the fonts of Wine itself join it.
linux_only='^second_fonts_check$|_second_fonts$'
started=$SECONDS
QT_QPA_PLATFORM=offscreen ctest --test-dir build-windows --output-on-failure -E "$linux_only"
echo "The tests under Wine took $((SECONDS - started)) s"
wineserver --kill

fail() {
  echo "Windows check failed: $*" >&2
  exit 1
}

work="$(mktemp -d)"
cleanup() {
  wineserver --kill 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

echo "== The Windows store writes the data file byte for byte as the Linux one"
if [ ! -f build/CMakeCache.txt ]; then
  bash scripts/deps.sh
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALMIR_PACKAGED=OFF
fi
cmake --build build -j2 --target sample_data_file
for side in linux windows; do
  mkdir -p "$work/$side"
  # A file of another window first, to be read and merged.
  printf 'Прежний|Склад,01.02.2003,04.05.2006&\r\n' | iconv -f UTF-8 -t CP1251 >"$work/$side/u.ini"
done
build/tests/sample_data_file "$work/linux/u.ini" || fail "the Linux program did not write its records"
"$run_wine" build-windows/tests/sample_data_file.exe "$work/windows/u.ini" || fail "the Windows program did not write its records"
[ -s "$work/linux/u.ini" ] || fail "the Linux program wrote nothing"
cmp "$work/linux/u.ini" "$work/windows/u.ini" || fail "the Windows program wrote other bytes than the Linux one"
[ "$(ls -A "$work/windows")" = "u.ini" ] || fail "the Windows program left files beside the data file: $(ls -A "$work/windows")"

echo "== The installer and the zip"
installer="$(bash scripts/package-windows.sh | tail -n 1)"
[ -f "$installer" ] || fail "no installer"
version="$(grep -m1 '^project(' CMakeLists.txt | sed 's/.*VERSION \([0-9.]*\).*/\1/')"
[ "$(basename "$installer")" = "kalmir-$version-win64.exe" ] || fail "the installer is named $(basename "$installer")"
zip="build-windows/package/kalmir-$version-win64.zip"
listing="$(unzip -Z1 "$zip")"
files=(kalmir.exe qt.conf Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll Qt6PrintSupport.dll
  libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll
  plugins/platforms/qwindows.dll plugins/styles/qwindowsvistastyle.dll plugins/imageformats/qico.dll
  translations/qtbase_ru.qm)
# Qt SVG where the Qt for Windows has it (scripts/qt-windows.sh).
if [ -f "$(sed -n 's/^CMAKE_PREFIX_PATH:UNINITIALIZED=//p' build-windows/CMakeCache.txt)/bin/Qt6Svg.dll" ]; then
  files+=(Qt6Svg.dll plugins/imageformats/qsvg.dll plugins/iconengines/qsvgicon.dll)
fi
for file in "${files[@]}"; do
  grep -qx "kalmir-$version-win64/$file" <<<"$listing" || fail "the zip lacks $file"
done

echo "== Installed silently under Wine, the program answers --version"
install_dir='C:\Kalmir'
wine "$installer" /S "/D=$install_dir"
wineserver --wait
installed="$(winepath -u "$install_dir")"
[ -f "$installed/kalmir.exe" ] || fail "the installer put no kalmir.exe into $install_dir"
[ -f "$installed/Uninstall.exe" ] || fail "the installer put no uninstaller into $install_dir"
shortcut="$(find "$WINEPREFIX/drive_c" -path '*Start Menu*' -iname 'Калмир.lnk' | head -n 1)"
[ -n "$shortcut" ] || fail "the installer made no Start menu entry"
answer="$("$run_wine" "$installed/kalmir.exe" --version | tr -d '\r')"
[ "$answer" = "Калмир $version" ] || fail "kalmir.exe --version printed: $answer"

echo "Windows checks passed"
