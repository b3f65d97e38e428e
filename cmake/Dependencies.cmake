# Third-party libraries. Natively they come from Debian's -dev packages; for
# the Windows target scripts/setup builds them into FRAMLET_DEPS_DIR (set by
# cmake/mingw-i686.cmake), and zlib comes from Debian's libz-mingw-w64-dev.
# The desktop and photo test images: $FRAMLET_FIXTURES_DIR, else tests/fixtures
# in the tree, else the shared folder beside the tree, else the one beside
# the tree this one was cloned from (a local clone for a clean test run).
set(fixture_candidates "$ENV{FRAMLET_FIXTURES_DIR}" "${PROJECT_SOURCE_DIR}/tests/fixtures"
    "${PROJECT_SOURCE_DIR}/../shared/fixtures")
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} remote get-url origin
                  OUTPUT_VARIABLE clone_origin OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(clone_origin AND IS_DIRECTORY "${clone_origin}")
    list(APPEND fixture_candidates "${clone_origin}/../shared/fixtures")
  endif()
endif()
foreach(candidate ${fixture_candidates})
  if(NOT DEFINED fixtures_found AND EXISTS "${candidate}/desktop-1080p.png")
    set(fixtures_found "${candidate}")
  endif()
endforeach()
if(NOT DEFINED fixtures_found)
  set(fixtures_found "${PROJECT_SOURCE_DIR}/../shared/fixtures")
  message(WARNING "No test images found; set FRAMLET_FIXTURES_DIR (tests that read them will fail)")
endif()
set(FRAMLET_FIXTURES_DIR "${fixtures_found}" CACHE PATH "Folder with the desktop and photo test images")

if(WIN32)
  if(NOT DEFINED FRAMLET_DEPS_DIR)
    message(FATAL_ERROR "Configure the Windows build with cmake/mingw-i686.cmake (preset win32)")
  endif()
  if(NOT EXISTS "${FRAMLET_DEPS_DIR}/lib/libjpeg.a")
    message(FATAL_ERROR "No libraries in ${FRAMLET_DEPS_DIR}: run scripts/setup first")
  endif()
  # Static archives only: an import library (.dll.a) would make Framlet.exe
  # depend on a DLL that Windows does not ship.
  set(CMAKE_FIND_LIBRARY_SUFFIXES .a)
  list(PREPEND CMAKE_PREFIX_PATH ${FRAMLET_DEPS_DIR})
endif()

find_package(ZLIB REQUIRED)
find_package(JPEG REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
include(GoogleTest)

# GoogleTest's main, with the test binaries' own reporting conventions.
add_library(framlet_gtest_main INTERFACE)
target_link_libraries(framlet_gtest_main INTERFACE GTest::gtest_main GTest::gmock Threads::Threads)
