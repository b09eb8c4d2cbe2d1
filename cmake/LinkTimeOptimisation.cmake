# Link-time optimisation for the package's program and the benchmarks only. It lets the per-period arithmetic
# of a recalculation and of the analysis inline across the core library; the benchmarks measure the
# program's code as it ships. The tests are linked without it: optimising a dozen test programs at
# link time made every relink after a one-line change take minutes.
#
# The static libraries are linked by both kinds of target in one build folder. With GCC they are
# compiled into fat objects, which hold the compiler's intermediate code beside ordinary machine
# code: an optimised target inlines across them at link time, any other target links their machine
# code as it is. Where fat objects are not available every target is optimised at link time.
include(CheckIPOSupported)

set(kalmir_lto OFF)
set(kalmir_lto_fat_objects OFF)
if(NOT KALMIR_SANITIZE AND NOT KALMIR_FUZZ)
  check_ipo_supported(RESULT kalmir_lto LANGUAGES CXX)
endif()
if(kalmir_lto AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(kalmir_lto_fat_objects ON)
elseif(kalmir_lto)
  set(CMAKE_INTERPROCEDURAL_OPTIMIZATION ON)
endif()

# kalmir_lto_programs(TARGET...): the targets are compiled and linked with link-time optimisation.
function(kalmir_lto_programs)
  if(kalmir_lto)
    set_target_properties(${ARGN} PROPERTIES INTERPROCEDURAL_OPTIMIZATION ON)
  endif()
endfunction()

# kalmir_lto_libraries(TARGET...): static libraries linked by optimised and by other targets alike.
function(kalmir_lto_libraries)
  if(NOT kalmir_lto_fat_objects)
    return()
  endif()
  foreach(library IN LISTS ARGN)
    target_compile_options(${library} PRIVATE -flto=auto -ffat-lto-objects)
    # GCC's linker plugin would optimise the fat objects at link time even when not asked to.
    target_link_options(${library} INTERFACE $<$<NOT:$<BOOL:$<TARGET_PROPERTY:INTERPROCEDURAL_OPTIMIZATION>>>:-fno-lto>)
  endforeach()
endfunction()
