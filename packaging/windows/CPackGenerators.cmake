# Read by cpack once per generator: the archive unpacks into a folder of its
# name; the setup program is named after the archive, with -setup
# (Framlet-<version>-win32-setup.exe).
if(CPACK_GENERATOR STREQUAL "ZIP")
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
elseif(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-setup")
endif()
