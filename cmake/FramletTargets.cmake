# framlet_library(NAME [DEPS lib...] [PUBLIC_DEPS lib...])
# A static library from every .cpp of the calling folder (not its subfolders).
# Include paths are relative to src/, e.g. #include "gfx/Bitmap.h".
function(framlet_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE framlet_warnings)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# framlet_unit_test(AREA [LIBS lib...])
# One GoogleTest binary test_AREA from every .cpp of the calling folder.
# Natively each test case is a ctest test labelled "unit"; cross-compiled for
# Windows the whole binary is one ctest test labelled "win32", run under Wine
# (one Wine start per binary instead of one per case).
function(framlet_unit_test area)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(target test_${area})
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} framlet_gtest_main framlet_warnings)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${target} PRIVATE
    FRAMLET_FIXTURES_DIR="${FRAMLET_FIXTURES_DIR}")
  if(WIN32)
    add_test(NAME win32.${area} COMMAND ${target})
    set_tests_properties(win32.${area} PROPERTIES LABELS win32)
  else()
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST PROPERTIES LABELS unit)
  endif()
endfunction()

# framlet_benchmark(NAME [LIBS lib...])
# A Google Benchmark binary bench_NAME from every .cpp of the calling folder.
# Native builds only; run by hand, never by ctest.
function(framlet_benchmark name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  if(WIN32 OR NOT TARGET benchmark::benchmark)
    return()
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(bench_${name} ${sources})
  target_link_libraries(bench_${name} PRIVATE ${ARG_LIBS} benchmark::benchmark framlet_warnings)
  target_include_directories(bench_${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/bench)
  target_compile_definitions(bench_${name} PRIVATE FRAMLET_FIXTURES_DIR="${FRAMLET_FIXTURES_DIR}")
endfunction()

# framlet_desktop_leak_suppressions(TARGET)
# Under AddressSanitizer, a program on the Linux desktop libraries reports
# only leaks of our own: their caches (never freed by design) are suppressed
# by the list in src/main/lsan-linux.supp, compiled into TARGET.
function(framlet_desktop_leak_suppressions target)
  if(NOT CMAKE_CXX_FLAGS MATCHES "sanitize=[a-z,]*address")
    return()
  endif()
  set(list ${PROJECT_SOURCE_DIR}/src/main/lsan-linux.supp)
  file(READ ${list} FRAMLET_LSAN_SUPPRESSIONS)
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/${target}-LeakSuppressions.cpp)
  configure_file(${PROJECT_SOURCE_DIR}/src/main/LeakSuppressions.cpp.in ${generated} @ONLY)
  target_sources(${target} PRIVATE ${generated})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list})
endfunction()

# Adds every subfolder of the calling folder that has a CMakeLists.txt, so a
# new tool, benchmark or conformance area needs no edit here.
function(framlet_add_subfolders)
  file(GLOB entries LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(entry ${entries})
    if(IS_DIRECTORY ${entry} AND EXISTS ${entry}/CMakeLists.txt)
      add_subdirectory(${entry})
    endif()
  endforeach()
endfunction()

# framlet_scenario_cost(TEST): the end-to-end scenario TEST's COST, the
# order in which ctest starts tests where it has no times of its own (a
# fresh build folder, as CI's): the long scenarios first, then the others,
# the many short unit tests last, filling the end, so that no long scenario
# runs alone at the end on a machine of few cores. Seconds on two cores.
set(FRAMLET_LONG_SCENARIOS
  linux-e2e.popup_menu=29 linux-e2e.signals=15 linux-e2e.two_monitors=10
  linux-e2e.cursor_overlay=9 wayland-e2e.portal_faults=20 wayland-e2e.magnifier=15
  wayland-e2e.gnome_grab_and_clipboard=14 wayland-e2e.popup_menu=12 wayland-e2e.scale_two=10
  wayland-e2e.kwin_grab_and_clipboard=10 package.deb_lintian_clean=19
  package.deb_installs_and_grabs=15 package.win32_setup_installs_and_grabs=19 e2e.popup_menu=16)
function(framlet_scenario_cost test)
  set(cost 5)
  foreach(entry ${FRAMLET_LONG_SCENARIOS})
    if(entry MATCHES "^${test}=([0-9]+)$")
      set(cost ${CMAKE_MATCH_1})
    endif()
  endforeach()
  set_tests_properties(${test} PROPERTIES COST ${cost})
endfunction()
