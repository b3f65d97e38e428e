# Third-party libraries. Natively they come from Debian's -dev packages; for
# the Windows target scripts/setup builds them into FRAMLET_DEPS_DIR.
set(FRAMLET_FIXTURES_DIR "${PROJECT_SOURCE_DIR}/../shared/fixtures" CACHE PATH
    "Folder with the desktop and photo test images")

if(WIN32)
  set(FRAMLET_DEPS_DIR "$ENV{HOME}/.cache/framlet/win32" CACHE PATH
      "Prefix of the libraries built for the Windows target by scripts/setup")
  list(PREPEND CMAKE_FIND_ROOT_PATH ${FRAMLET_DEPS_DIR})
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
