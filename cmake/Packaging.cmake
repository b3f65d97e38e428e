# Packages made by cpack in a build folder:
# - Linux (native, release): framlet_<version>_<arch>.deb with the program
#   in /usr/bin, its clipboard keeper in /usr/libexec/framlet, the help
#   pages in /usr/share/framlet/help, a desktop entry and icons, manual
#   pages in English and German, the software centre's entry, the
#   copyright file and changelog Debian asks for; its dependencies come
#   from the shared libraries it links (dpkg-shlibdeps). Build it from the
#   release preset: a sanitizer build depends on the sanitizer runtimes.
# - Windows (win32): Framlet-<version>-win32.zip with Framlet.exe, the two
#   help files, a README for Windows users and the licence, and the same
#   files in Framlet-<version>-win32-setup.exe, a setup program made with
#   NSIS (packaging/windows/NSIS.template.in) where makensis is installed.
set(CPACK_PACKAGE_NAME framlet)
set(CPACK_PACKAGE_VENDOR "Ostrowerk")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Grabs a region of the frozen desktop to the clipboard and to image files")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME "Framlet-${PROJECT_VERSION}-win32")
  # What differs between the archive (a folder of its name inside) and the
  # setup program (its name).
  set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/packaging/windows/CPackGenerators.cmake)
  find_program(FRAMLET_MAKENSIS makensis)
  if(FRAMLET_MAKENSIS)
    list(APPEND CPACK_GENERATOR NSIS)
    # cpack takes NSIS.template.in from here; the template also reads the
    # program's icon and copyright line.
    set(CPACK_MODULE_PATH ${PROJECT_SOURCE_DIR}/packaging/windows)
    set(CPACK_NSIS_EXECUTABLE ${FRAMLET_MAKENSIS})
    set(CPACK_FRAMLET_ICON ${CMAKE_BINARY_DIR}/src/main/Framlet.ico)
    file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE CPACK_FRAMLET_COPYRIGHT REGEX "^Copyright " LIMIT_COUNT 1)
  else()
    message(WARNING "makensis not found (Debian package nsis): cpack makes no setup program")
  endif()
  if(TARGET Framlet)
    install(TARGETS Framlet RUNTIME DESTINATION .)
  endif()
  install(FILES ${FRAMLET_HELP_OUTPUT_DIR}/English.CHM ${FRAMLET_HELP_OUTPUT_DIR}/German.CHM
          DESTINATION . OPTIONAL)
  # Texts for Windows users with Windows line ends.
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/README.txt
                 ${CMAKE_BINARY_DIR}/packaging/README.txt @ONLY NEWLINE_STYLE WIN32)
  configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${CMAKE_BINARY_DIR}/packaging/LICENSE.txt @ONLY
                 NEWLINE_STYLE WIN32)
  install(FILES ${CMAKE_BINARY_DIR}/packaging/README.txt ${CMAKE_BINARY_DIR}/packaging/LICENSE.txt
          DESTINATION .)
elseif(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  set(CPACK_GENERATOR DEB)
  # Debian ships programs stripped and files with fixed permissions
  # (packaging/linux/DebianFixups.cmake, run on cpack's staging folder); the
  # archive keeps Framlet.exe as tested.
  set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/linux/DebianFixups.cmake)
  set(CPACK_FRAMLET_STRIP ${CMAKE_STRIP})
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE deb_architecture
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT deb_architecture)
    set(deb_architecture amd64)
  endif()
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${deb_architecture})
  set(CPACK_DEBIAN_FILE_NAME "framlet_${PROJECT_VERSION}_${deb_architecture}.deb")
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Ostrowerk <framlet@ostrowerk.invalid>")
  set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
  # The synopsis is the summary above; this is the extended description.
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
      "Framlet freezes the whole desktop, lets you drag a rectangle over the\nfrozen picture and delivers that region to the clipboard and to BMP, GIF,\nJPEG and PNG files. A magnifier shows the pixels around the mouse.")
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # xdg-open shows the help; PulseAudio's simple API plays the sounds (loaded
  # on the first one, so dpkg-shlibdeps does not see it); Qt's translations
  # put its buttons and folder browser in the desktop's language; Qt's XCB
  # and Wayland platform plugins draw the windows (both are loaded, not
  # linked).
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, libpulse0, qt6-translations-l10n")
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-wayland")

  # The programs bind their symbols at start, so relro makes the whole
  # offset table read-only, as Debian's hardened packages are.
  foreach(program framlet framlet-clipboard-keeper framlet-wayland-clipboard-keeper)
    if(TARGET ${program})
      target_link_options(${program} PRIVATE LINKER:-z,now)
    endif()
  endforeach()
  if(TARGET framlet)
    install(TARGETS framlet RUNTIME DESTINATION bin)
    # The keeper belongs to the program: building framlet builds it too.
    if(TARGET framlet-clipboard-keeper)
      add_dependencies(framlet framlet-clipboard-keeper)
    endif()
  endif()
  # One id names the desktop entry, the icons and the software centre's
  # entry (its releases from the changelog, its screenshots as published
  # under the homepage).
  set(FRAMLET_APP_ID de.ostrowerk.framlet)
  set(FRAMLET_HOMEPAGE "https://ostrowerk.invalid/framlet/")
  set(FRAMLET_SCREENSHOTS "${FRAMLET_HOMEPAGE}screenshots/${PROJECT_VERSION}")
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/linux/${FRAMLET_APP_ID}.desktop
          DESTINATION share/applications)
  include(${PROJECT_SOURCE_DIR}/packaging/linux/MetainfoReleases.cmake)
  framlet_metainfo_releases(${PROJECT_SOURCE_DIR}/packaging/linux/changelog FRAMLET_METAINFO_RELEASES)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${PROJECT_SOURCE_DIR}/packaging/linux/changelog)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/linux/${FRAMLET_APP_ID}.metainfo.xml.in
                 ${CMAKE_BINARY_DIR}/packaging/${FRAMLET_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/packaging/${FRAMLET_APP_ID}.metainfo.xml DESTINATION share/metainfo)

  # The copyright file in Debian's machine-readable format, its licence
  # text the one of LICENSE.
  file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE framlet_copyright REGEX "^Copyright " LIMIT_COUNT 1)
  string(REGEX REPLACE "^Copyright (\\(c\\) )?" "" framlet_copyright "${framlet_copyright}")
  file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
  # The licence's words after its title and copyright line, one space in,
  # an empty line written as " ."
  string(REGEX REPLACE "^[^\n]*\n\n[^\n]*\n\n" "" license "${license}")
  string(STRIP "${license}" license)
  string(REPLACE "\n\n" "\n.\n" license "${license}")
  string(REPLACE "\n" "\n " framlet_license_text " ${license}")
  set(deb_docs ${CMAKE_BINARY_DIR}/packaging/deb)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/linux/copyright.in ${deb_docs}/copyright @ONLY)
  install(FILES ${deb_docs}/copyright DESTINATION share/doc/framlet)

  # Manual pages and changelog, compressed as Debian's tools do: gzip -9
  # without name and time stamp, so the same text gives the same bytes.
  configure_file(${PROJECT_SOURCE_DIR}/packaging/linux/framlet.1 ${deb_docs}/en/framlet.1 @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/linux/framlet.de.1 ${deb_docs}/de/framlet.1 @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/linux/changelog ${deb_docs}/changelog COPYONLY)
  set(compressed "")
  foreach(pair "en/framlet.1;man/man1" "de/framlet.1;man/de/man1" "changelog;doc/framlet")
    list(GET pair 0 source)
    list(GET pair 1 destination)
    set(gz ${deb_docs}/${source}.gz)
    add_custom_command(OUTPUT ${gz}
      COMMAND sh -c "gzip -9n -c \"$1\" > \"$2\"" gzip ${deb_docs}/${source} ${gz}
      DEPENDS ${deb_docs}/${source}
      VERBATIM)
    list(APPEND compressed ${gz})
    install(FILES ${gz} DESTINATION share/${destination})
  endforeach()
  add_custom_target(framlet_deb_docs ALL DEPENDS ${compressed})
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/linux/lintian-overrides
          DESTINATION share/lintian/overrides RENAME framlet)

  # The icon, drawn as Framlet.exe's: the crosshair frame, at the sizes the
  # desktop's icon theme looks for.
  set(icon_dir ${CMAKE_BINARY_DIR}/packaging/icons)
  set(icon_master ${icon_dir}/framlet-256.png)
  add_custom_command(OUTPUT ${icon_master}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_dir}
    COMMAND /usr/bin/convert -size 256x256 xc:none -fill "#1e5fb4" -draw "rectangle 16,16 239,239"
            -fill "#dfe9f7" -draw "rectangle 40,40 215,215" -stroke "#c81e1e" -strokewidth 16
            -draw "line 128,64 128,192" -draw "line 64,128 192,128" ${icon_master}
    VERBATIM)
  set(icon_files "")
  foreach(size 16 24 32 48 64 128 256)
    set(icon ${icon_dir}/${size}x${size}/${FRAMLET_APP_ID}.png)
    add_custom_command(OUTPUT ${icon}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_dir}/${size}x${size}
      COMMAND /usr/bin/convert ${icon_master} -resize ${size}x${size} ${icon}
      DEPENDS ${icon_master}
      VERBATIM)
    list(APPEND icon_files ${icon})
    install(FILES ${icon} DESTINATION share/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(framlet_icons ALL DEPENDS ${icon_files})
endif()

include(CPack)
