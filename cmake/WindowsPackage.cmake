# The Windows package: the installer kalmir-<version>-win64.exe (NSIS) and a zip of the same files
# ("cpack -G NSIS" and "cpack -G ZIP" in the build folder; scripts/package-windows.sh makes both).
# Beside kalmir.exe stand the DLLs of Qt and of the MinGW runtime that it loads, qt.conf, and under
# it Qt's plugins and Russian texts, where qt.conf sends Qt to look:
#   kalmir.exe  qt.conf  Qt6*.dll  libstdc++-6.dll  libgcc_s_seh-1.dll  libwinpthread-1.dll
#   plugins/{platforms,styles,imageformats,iconengines}/*.dll
#   translations/qtbase_ru.qm
# Qt 6 prints on Windows through Qt6PrintSupport.dll itself: there is no printer plugin.

# Qt's DLLs that the program links, and the plugins: the Windows platform and style, ICO images.
set(kalmir_qt_dlls Core Gui Widgets PrintSupport)
set(kalmir_qt_plugins
  platforms/qwindows.dll
  styles/qwindowsvistastyle.dll
  imageformats/qico.dll)
# Qt SVG, which draws the icon of the windows from its SVG, where the Qt for Windows has it (see
# scripts/qt-windows.sh); without it the windows show the icon of the program's resources.
if(EXISTS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}/Qt6Svg.dll)
  list(APPEND kalmir_qt_dlls Svg)
  list(APPEND kalmir_qt_plugins imageformats/qsvg.dll iconengines/qsvgicon.dll)
endif()
foreach(module IN LISTS kalmir_qt_dlls)
  set(dll ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}/Qt6${module}.dll)
  if(NOT EXISTS ${dll})
    message(FATAL_ERROR "The Windows package needs ${dll}")
  endif()
  install(FILES ${dll} DESTINATION .)
endforeach()
foreach(plugin IN LISTS kalmir_qt_plugins)
  set(file ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS}/${plugin})
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "The Windows package needs ${file}")
  endif()
  get_filename_component(folder ${plugin} DIRECTORY)
  install(FILES ${file} DESTINATION plugins/${folder})
endforeach()

# The C++ runtime of the cross compiler, which every DLL above and the program itself load.
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
    OUTPUT_VARIABLE file OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE ${file} OR NOT EXISTS ${file})
    message(FATAL_ERROR "The cross compiler has no ${dll}")
  endif()
  install(FILES ${file} DESTINATION .)
endforeach()

# Qt's own texts in Russian (context menus, dialog buttons), from Debian's qt6-translations-l10n:
# QtTranslation loads them from Qt's translations folder, which qt.conf puts beside the program.
find_file(KALMIR_QTBASE_RU qtbase_ru.qm PATHS /usr/share/qt6/translations NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT KALMIR_QTBASE_RU)
  message(FATAL_ERROR "The Windows package needs qtbase_ru.qm (Debian's qt6-translations-l10n)")
endif()
install(FILES ${KALMIR_QTBASE_RU} DESTINATION translations)
install(FILES ${PROJECT_SOURCE_DIR}/share/windows/qt.conf DESTINATION .)

set(CPACK_GENERATOR "NSIS;ZIP")
set(CPACK_PACKAGE_NAME kalmir)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME kalmir-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_VENDOR "Авторы программы Калмир")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Калмир — программа расчета трудового стажа")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Kalmir)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Kalmir)
set(CPACK_STRIP_FILES ON)
# The Start menu's entry: kalmir.exe under the name "Калмир".
set(CPACK_PACKAGE_EXECUTABLES kalmir "Калмир")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_PACKAGE_NAME "Калмир ${PROJECT_VERSION}")
set(CPACK_NSIS_DISPLAY_NAME "Калмир ${PROJECT_VERSION}")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_INSTALLED_ICON_NAME kalmir.exe)
set(CPACK_NSIS_MUI_ICON ${KALMIR_ICO})
set(CPACK_NSIS_MUI_UNIICON ${KALMIR_ICO})
set(CPACK_NSIS_URL_INFO_ABOUT ${KALMIR_HOMEPAGE})
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MUI_FINISHPAGE_RUN kalmir.exe)
# A 64-bit installer for the 64-bit program, which 64-bit Windows runs without its 32-bit layer;
# Unicode, for the Russian names of the program and of its Start menu entry.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")

include(CPack)
