# The tests of a Windows build made on Linux run under Wine: CTest starts each test program through
# wine-run.sh (the cross-compiling emulator), which gives Wine its prefix inside the build folder,
# silences its debug output and lets it find the DLLs of Qt and of the MinGW runtime where they lie.
# The prefix is made once, by "wineboot --init", before the tests run (scripts/test-windows.sh).
find_program(KALMIR_WINE wine REQUIRED)

set(KALMIR_WINEPREFIX "${CMAKE_BINARY_DIR}/wineprefix" CACHE PATH "The Wine prefix the tests run in")
set(kalmir_qt_bin ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS})
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
  OUTPUT_VARIABLE kalmir_libstdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libwinpthread-1.dll
  OUTPUT_VARIABLE kalmir_winpthread OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(kalmir_compiler_dlls "${kalmir_libstdcxx}" DIRECTORY)
get_filename_component(kalmir_pthread_dlls "${kalmir_winpthread}" DIRECTORY)
# Wine reads the folders of WINEPATH as Windows paths; its drive Z: is the root of the file system.
set(KALMIR_WINEPATH "Z:${kalmir_qt_bin};Z:${kalmir_compiler_dlls};Z:${kalmir_pthread_dlls}")

# Qt's offscreen platform on Windows takes its fonts from one folder (QT_QPA_FONTDIR), not from the
# system: the tests get Debian's Liberation fonts, made to Arial's, Times New Roman's and Courier
# New's measures, DejaVu, and Wine's Tahoma (fonts-wine), made to the measures of the Tahoma of
# every Windows, which the windows ask for. The second font set is Debian's fonts-urw-base35, as
# on Linux.
set(KALMIR_TEST_FONTS ${CMAKE_BINARY_DIR}/fonts)
file(MAKE_DIRECTORY ${KALMIR_TEST_FONTS})
file(GLOB kalmir_fonts /usr/share/fonts/truetype/liberation/*.ttf /usr/share/fonts/truetype/dejavu/*.ttf
  /usr/share/wine/fonts/tahoma*.ttf)
foreach(font IN LISTS kalmir_fonts)
  get_filename_component(name ${font} NAME)
  file(CREATE_LINK ${font} ${KALMIR_TEST_FONTS}/${name} SYMBOLIC)
endforeach()
set(KALMIR_SECOND_FONTS_ENVIRONMENT "QT_QPA_FONTDIR=Z:/usr/share/fonts/opentype/urw-base35")

configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.sh.in ${CMAKE_BINARY_DIR}/wine-run.sh
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE
  @ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run.sh)

# Qt's Russian texts for the translation's test (Debian's qt6-translations-l10n): the Qt built for
# Windows has none, and the program looks beside itself too.
find_file(KALMIR_QTBASE_RU qtbase_ru.qm PATHS /usr/share/qt6/translations NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(KALMIR_QTBASE_RU)
  file(COPY ${KALMIR_QTBASE_RU} DESTINATION ${CMAKE_BINARY_DIR}/tests/translations)
endif()
