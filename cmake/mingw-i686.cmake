# 32-bit Windows with MinGW-w64. The -posix compilers are used because the
# -win32 thread model has no std::mutex (GoogleTest needs one). The runtime is
# linked statically, so Framlet.exe needs no DLL beyond Windows' own.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(FRAMLET_MINGW_TRIPLE i686-w64-mingw32)
set(CMAKE_C_COMPILER ${FRAMLET_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${FRAMLET_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${FRAMLET_MINGW_TRIPLE}-windres)
set(CMAKE_ASM_NASM_COMPILER nasm)

# SSE2 with SSE arithmetic: every Windows since 8 requires SSE2, and x87
# arithmetic is both slower and rounds differently from the native build.
# (On MinGW, SSE makes GCC realign the stack on entry where it needs to, as
# Windows only promises 4-byte alignment to callbacks.)
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Libraries built by scripts/setup live in one cache folder outside the tree.
if(DEFINED ENV{FRAMLET_CACHE} AND NOT "$ENV{FRAMLET_CACHE}" STREQUAL "")
  set(FRAMLET_CACHE_DIR "$ENV{FRAMLET_CACHE}")
else()
  set(FRAMLET_CACHE_DIR "$ENV{HOME}/.cache/framlet")
endif()
set(FRAMLET_DEPS_DIR "${FRAMLET_CACHE_DIR}/win32" CACHE PATH
    "Prefix of the libraries built for the Windows target by scripts/setup")
set(FRAMLET_WINEPREFIX "${FRAMLET_CACHE_DIR}/wineprefix" CACHE PATH
    "Wine prefix the unit tests run in (created by scripts/setup)")
set(FRAMLET_E2E_WINEPREFIX "${FRAMLET_CACHE_DIR}/wineprefix-e2e" CACHE PATH
    "Wine prefix of the end-to-end runs of Framlet.exe (created by scripts/setup)")
set(FRAMLET_SETUP_WINEPREFIX "${FRAMLET_CACHE_DIR}/wineprefix-setup" CACHE PATH
    "Wine prefix the setup program's test copies for each run (created by scripts/setup)")

set(CMAKE_FIND_ROOT_PATH /usr/${FRAMLET_MINGW_TRIPLE} ${FRAMLET_DEPS_DIR})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Test binaries run under Wine in the tests' own prefix. The Mono and Gecko
# add-ons are switched off: they cannot be downloaded and are not needed.
set(CMAKE_CROSSCOMPILING_EMULATOR
    env WINEPREFIX=${FRAMLET_WINEPREFIX} WINEARCH=win32 WINEDEBUG=-all
        "WINEDLLOVERRIDES=mscoree,mshtml=" wine)
