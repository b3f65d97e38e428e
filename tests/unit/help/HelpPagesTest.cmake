# cmake -DFILTER=HelpPageFilter.cmake -DHELP_DIR=help -DWORK_DIR=dir -P HelpPagesTest.cmake
# (WORK_DIR: a folder for the pages the filter must refuse)
cmake_policy(VERSION 3.20)
foreach(variable FILTER HELP_DIR WORK_DIR)
  if(NOT IS_ABSOLUTE "${${variable}}")
    message(FATAL_ERROR "usage: cmake -DFILTER=... -DHELP_DIR=... -DWORK_DIR=... -P HelpPagesTest.cmake (absolute paths)")
  endif()
endforeach()
include(${FILTER})

set(failures 0)

# The marks, case by case: what a page's text becomes on a system.
function(expect_page name system text expected)
  framlet_filter_help_page("${text}" ${system} actual)
  if(NOT "${actual}" STREQUAL "${expected}")
    message(SEND_ERROR "${name} (${system}):\n--- expected\n${expected}\n--- actual\n${actual}")
    set(failures 1 PARENT_SCOPE)
  endif()
endfunction()
set(W "<span class=\"windows-only\">")
set(L "<span class=\"linux-only\">")
expect_page("inline text of each system" windows "at ${W}C:\\</span>${L}~/</span> now" "at C:\\ now")
expect_page("inline text of each system" linux "at ${W}C:\\</span>${L}~/</span> now" "at ~/ now")
expect_page("a removed paragraph takes its line break" linux
            "<p>a</p>\n<p class=\"windows-only\">b\nc</p>\n<p>d</p>" "<p>a</p>\n<p>d</p>")
expect_page("a kept paragraph loses its mark only" windows "<p class=\"windows-only\">b</p>\n" "<p>b</p>\n")
expect_page("a block holding other elements goes whole" windows
            "x\n<div class=\"linux-only\">\n\n<h2>h</h2>\n<p>p</p>\n</div>\n\ny" "x\n\ny")
expect_page("a span inside a line keeps the line break" windows "a ${L}b</span>\nc" "a \nc")
expect_page("a span in a kept block of the other system" linux
            "<p class=\"linux-only\">a ${W}b</span>c</p>" "<p>a c</p>")
expect_page("entities and semicolons survive" linux "&ndash;${W}x</span>;&auml;" "&ndash;;&auml;")
expect_page("unmarked text is left as it is" linux "<p class=\"note\">a\\b</p>" "<p class=\"note\">a\\b</p>")

# Run as the build runs it, the filter writes a page with sound marks and
# refuses, with an error, marks it cannot honour.
function(run_filter text result)
  file(WRITE ${WORK_DIR}/page.html "${text}")
  file(REMOVE ${WORK_DIR}/filtered/page.html)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSYSTEM=windows -DOUTPUT_DIR=${WORK_DIR}/filtered
                          -P ${FILTER} ${WORK_DIR}/page.html
                  RESULT_VARIABLE code OUTPUT_QUIET ERROR_QUIET)
  set(${result} ${code} PARENT_SCOPE)
endfunction()
run_filter("a ${L}b</span>c" code)
file(READ ${WORK_DIR}/filtered/page.html written)
if(NOT code EQUAL 0 OR NOT written STREQUAL "a c")
  message(SEND_ERROR "the filter as a script gave ${code} and wrote '${written}'")
  set(failures 1)
endif()
foreach(bad "${L}a <span>b</span></span>" "<p class=\"linux-only\">a" "<b class=\"linux-only\">a</b>"
            "<p class=\"linux-only\" id=\"x\">a</p>")
  run_filter("${bad}" code)
  if(code EQUAL 0)
    message(SEND_ERROR "the filter accepted a mark it cannot honour: ${bad}")
    set(failures 1)
  endif()
endforeach()

# The real pages: neither system's pages speak of the other's paths, files
# and tools, and no mark is left.
set(windows_only_text "\\" "%APPDATA%" "AppData" "C:" ".CHM" ".exe" "Registry" "registry"
    "drive" "Laufwerk" "hourglass" "Sanduhr" "Windows")
set(linux_only_text "xdg-" "XDG_" "~/" ".config" "/usr/" "clipboard-keeper" "PulseAudio"
    "browser" "Browser" "Linux" "X11" "framlet.ini")
foreach(language en de)
  file(GLOB pages ${HELP_DIR}/${language}/*.html)
  list(LENGTH pages count)
  if(count LESS 5)
    message(SEND_ERROR "only ${count} help pages in ${HELP_DIR}/${language}")
    set(failures 1)
  endif()
  foreach(page ${pages})
    file(READ ${page} source)
    foreach(pair "windows:linux_only_text" "linux:windows_only_text")
      string(REPLACE ":" ";" pair "${pair}")
      list(GET pair 0 system)
      list(GET pair 1 forbidden)
      framlet_filter_help_page("${source}" ${system} text)
      foreach(word IN LISTS ${forbidden} ITEMS "-only")
        string(FIND "${text}" "${word}" at)
        if(NOT at EQUAL -1)
          string(SUBSTRING "${text}" ${at} 60 context)
          message(SEND_ERROR "${page} for ${system} holds '${word}': ${context}")
          set(failures 1)
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "help page checks failed")
endif()
