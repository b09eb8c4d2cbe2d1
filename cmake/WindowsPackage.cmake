# The Windows package: the installer kalmir-<version>-win64.exe (NSIS) and a zip of the same files
# ("cpack -G NSIS" and "cpack -G ZIP" in the build folder; scripts/package-windows.sh makes both).
# Beside kalmir.exe stand the DLLs of Qt and of the MinGW runtime that it loads, qt.conf, and under
# it Qt's plugins and Russian texts, where qt.conf sends Qt to look:
#   kalmir.exe  qt.conf  Qt6*.dll  libstdc++-6.dll  libgcc_s_seh-1.dll  libwinpthread-1.dll
#   plugins/{platforms,styles,imageformats,iconengines,printsupport}/*.dll
#   translations/qtbase_ru.qm

# Qt's DLLs: those the program links, and Qt SVG's, which the icon's plugins load.
set(kalmir_qt_dlls Core Gui Widgets PrintSupport Svg)
foreach(module IN LISTS kalmir_qt_dlls)
  set(dll ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}/Qt6${module}.dll)
  if(NOT EXISTS ${dll})
    message(FATAL_ERROR "The Windows package needs ${dll}")
  endif()
  install(FILES ${dll} DESTINATION .)
endforeach()

# The plugins: the Windows platform and style, the SVG and ICO images, the SVG icon engine and the printers.
set(kalmir_qt_plugins
  platforms/qwindows.dll
  styles/qwindowsvistastyle.dll
  imageformats/qsvg.dll
  imageformats/qico.dll
  iconengines/qsvgicon.dll
  printsupport/windowsprintersupport.dll)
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
# The Russian names of the program and of its Start menu entry need a Unicode installer.
set(CPACK_NSIS_DEFINES "Unicode True")

include(CPack)
