# kalmir_windows_icon(TARGET SVG): gives the Windows program TARGET its icon, drawn from SVG at build
# time into an .ico of the sizes Explorer, the taskbar and the Start menu show (rsvg-convert and
# icotool, from Debian's librsvg2-bin and icoutils), through a resource script that also carries
# its manifest (share/windows/kalmir.manifest) and version. Sets KALMIR_ICO to the .ico, which the
# installer shows too.
find_program(KALMIR_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(KALMIR_ICOTOOL icotool REQUIRED)

function(kalmir_windows_icon target svg)
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/icon)
  set(ico ${folder}/kalmir.ico)
  set(pngs)
  set(commands)
  foreach(size 16 24 32 48 64 256)
    list(APPEND pngs ${folder}/kalmir-${size}.png)
    list(APPEND commands COMMAND ${KALMIR_RSVG_CONVERT} -w ${size} -h ${size} -o ${folder}/kalmir-${size}.png ${svg})
  endforeach()
  add_custom_command(OUTPUT ${ico}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    ${commands}
    COMMAND ${KALMIR_ICOTOOL} -c -o ${ico} ${pngs}
    DEPENDS ${svg}
    VERBATIM)
  set(KALMIR_ICO_PATH ${ico})
  set(KALMIR_MANIFEST_PATH ${PROJECT_SOURCE_DIR}/share/windows/kalmir.manifest)
  configure_file(${PROJECT_SOURCE_DIR}/share/windows/kalmir.rc.in ${folder}/kalmir.rc @ONLY)
  set_source_files_properties(${folder}/kalmir.rc PROPERTIES OBJECT_DEPENDS "${ico};${KALMIR_MANIFEST_PATH}")
  target_sources(${target} PRIVATE ${folder}/kalmir.rc ${ico})
  set(KALMIR_ICO ${ico} PARENT_SCOPE)
  set(KALMIR_ICO ${ico} CACHE INTERNAL "The program's icon for Windows")
endfunction()
