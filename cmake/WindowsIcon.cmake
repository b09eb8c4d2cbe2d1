# The program's icon on Windows, drawn at build time from its SVG into pictures of the sizes
# Explorer, the taskbar, the Start menu and the windows show (rsvg-convert and icotool, from
# Debian's librsvg2-bin and icoutils).
find_program(KALMIR_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(KALMIR_ICOTOOL icotool REQUIRED)

set(KALMIR_ICON_SIZES 16 24 32 48 64 256)

# kalmir_icon_pictures(TARGET SVG): puts the pictures into the resources of TARGET, under
# :/icons/kalmir-SIZE.png, for a Qt without its SVG module to show (ProgramIcon).
function(kalmir_icon_pictures target svg)
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/icon)
  set(pngs)
  set(commands)
  foreach(size IN LISTS KALMIR_ICON_SIZES)
    list(APPEND pngs ${folder}/kalmir-${size}.png)
    list(APPEND commands COMMAND ${KALMIR_RSVG_CONVERT} -w ${size} -h ${size} -o ${folder}/kalmir-${size}.png ${svg})
  endforeach()
  add_custom_command(OUTPUT ${pngs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    ${commands}
    DEPENDS ${svg}
    VERBATIM)
  qt_add_resources(${target} program_icon_pictures PREFIX /icons BASE ${folder} FILES ${pngs})
endfunction()

# kalmir_windows_icon(TARGET): gives the Windows program TARGET the pictures as an .ico,
# through a resource script that also carries its manifest (share/windows/kalmir.manifest) and
# version. Sets KALMIR_ICO to the .ico, which the installer shows too. In the folder of the
# target that kalmir_icon_pictures was given.
function(kalmir_windows_icon target)
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/icon)
  set(ico ${folder}/kalmir.ico)
  set(pngs)
  foreach(size IN LISTS KALMIR_ICON_SIZES)
    list(APPEND pngs ${folder}/kalmir-${size}.png)
  endforeach()
  add_custom_command(OUTPUT ${ico}
    COMMAND ${KALMIR_ICOTOOL} -c -o ${ico} ${pngs}
    DEPENDS ${pngs}
    VERBATIM)
  set(KALMIR_ICO_PATH ${ico})
  set(KALMIR_MANIFEST_PATH ${PROJECT_SOURCE_DIR}/share/windows/kalmir.manifest)
  configure_file(${PROJECT_SOURCE_DIR}/share/windows/kalmir.rc.in ${folder}/kalmir.rc @ONLY)
  set_source_files_properties(${folder}/kalmir.rc PROPERTIES OBJECT_DEPENDS "${ico};${KALMIR_MANIFEST_PATH}")
  target_sources(${target} PRIVATE ${folder}/kalmir.rc ${ico})
  set(KALMIR_ICO ${ico} PARENT_SCOPE)
  set(KALMIR_ICO ${ico} CACHE INTERNAL "The program's icon for Windows")
endfunction()
