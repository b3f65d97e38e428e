# One help page for both systems: an element marked class="windows-only" or
# class="linux-only" is kept for its system and removed for the other.
#
# For the page's own system a marked <span> is unwrapped (its text stays,
# the tags go) and any other marked element loses only its class, so a page
# without marks for the other system comes out byte for byte as written. A
# removed element that fills its lines takes its line break along. A marked
# element holds no element of its own tag (the first closing tag ends it),
# and the class is its only attribute: anything else is an error.

# Run as a script the file sets its own policies (IN_LIST among them).
if(CMAKE_SCRIPT_MODE_FILE)
  cmake_policy(VERSION 3.20)
endif()

set(FRAMLET_HELP_SYSTEMS windows linux)
set(FRAMLET_HELP_MARKED_TAGS span p div li tr td h2 ul table)

# Sets `result` to the position of the closing tag that ends the element of
# `tag` whose opening tag starts at `start`, and `after` to the position just
# past it.
function(_framlet_help_element_end text tag start result after)
  string(SUBSTRING "${text}" ${start} -1 rest)
  string(FIND "${rest}" "</${tag}>" close)
  if(close EQUAL -1)
    message(FATAL_ERROR "help page: <${tag}> marked for one system is not closed")
  endif()
  # The inner text after the opening tag's `<` must not open the same tag.
  string(SUBSTRING "${rest}" 1 ${close} inner)
  string(REGEX MATCH "<${tag}[ >]" nested "${inner}")
  if(nested)
    message(FATAL_ERROR "help page: <${tag}> marked for one system holds another <${tag}>")
  endif()
  math(EXPR end "${start} + ${close}")
  string(LENGTH "</${tag}>" closeLength)
  math(EXPR past "${end} + ${closeLength}")
  set(${result} ${end} PARENT_SCOPE)
  set(${after} ${past} PARENT_SCOPE)
endfunction()

# Removes every element of `tag` marked for `system` from `text`.
function(_framlet_help_remove_marked text tag system out)
  set(open "<${tag} class=\"${system}-only\">")
  while(TRUE)
    string(FIND "${text}" "${open}" start)
    if(start EQUAL -1)
      break()
    endif()
    _framlet_help_element_end("${text}" ${tag} ${start} end past)
    string(LENGTH "${text}" length)
    # A whole line (or lines): its line break goes too.
    set(lineStart FALSE)
    if(start EQUAL 0)
      set(lineStart TRUE)
    else()
      math(EXPR before "${start} - 1")
      string(SUBSTRING "${text}" ${before} 1 previous)
      if(previous STREQUAL "\n")
        set(lineStart TRUE)
      endif()
    endif()
    if(lineStart AND past LESS length)
      string(SUBSTRING "${text}" ${past} 1 next)
      if(next STREQUAL "\n")
        math(EXPR past "${past} + 1")
      endif()
    endif()
    string(SUBSTRING "${text}" 0 ${start} head)
    string(SUBSTRING "${text}" ${past} -1 tail)
    set(text "${head}${tail}")
  endwhile()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Keeps every element of `tag` marked for `system` in `text`, without its mark.
function(_framlet_help_keep_marked text tag system out)
  set(open "<${tag} class=\"${system}-only\">")
  string(LENGTH "${open}" openLength)
  while(TRUE)
    string(FIND "${text}" "${open}" start)
    if(start EQUAL -1)
      break()
    endif()
    if(NOT tag STREQUAL "span")
      string(REPLACE "${open}" "<${tag}>" text "${text}")
      break()
    endif()
    _framlet_help_element_end("${text}" ${tag} ${start} end past)
    math(EXPR innerStart "${start} + ${openLength}")
    math(EXPR innerLength "${end} - ${innerStart}")
    string(SUBSTRING "${text}" 0 ${start} head)
    string(SUBSTRING "${text}" ${innerStart} ${innerLength} inner)
    string(SUBSTRING "${text}" ${past} -1 tail)
    set(text "${head}${inner}${tail}")
  endwhile()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Sets `out` to the page `text` as it reads on `system` (windows or linux).
function(framlet_filter_help_page text system out)
  if(NOT system IN_LIST FRAMLET_HELP_SYSTEMS)
    message(FATAL_ERROR "help page: unknown system '${system}' (windows or linux)")
  endif()
  foreach(other ${FRAMLET_HELP_SYSTEMS})
    foreach(tag ${FRAMLET_HELP_MARKED_TAGS})
      if(other STREQUAL system)
        _framlet_help_keep_marked("${text}" ${tag} ${other} text)
      else()
        _framlet_help_remove_marked("${text}" ${tag} ${other} text)
      endif()
    endforeach()
  endforeach()
  string(REGEX MATCH "class=\"[a-z]+-only\"[^>]*>" leftover "${text}")
  if(leftover)
    message(FATAL_ERROR "help page: a mark on an element not handled or with other attributes: ${leftover}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Run as a script: cmake -DSYSTEM=linux -DOUTPUT_DIR=dir -P HelpPageFilter.cmake page...
# writes each page, as it reads on SYSTEM, into OUTPUT_DIR under its name.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(NOT DEFINED SYSTEM OR NOT DEFINED OUTPUT_DIR)
    message(FATAL_ERROR "usage: cmake -DSYSTEM=windows|linux -DOUTPUT_DIR=dir -P HelpPageFilter.cmake page...")
  endif()
  file(MAKE_DIRECTORY "${OUTPUT_DIR}")
  # The pages follow the script's path, which follows -P.
  set(pageIndex 0)
  foreach(i RANGE 1 ${CMAKE_ARGC})
    if(i LESS CMAKE_ARGC AND CMAKE_ARGV${i} STREQUAL "-P")
      math(EXPR pageIndex "${i} + 2")
    endif()
  endforeach()
  while(pageIndex GREATER 0 AND pageIndex LESS CMAKE_ARGC)
    set(pagePath "${CMAKE_ARGV${pageIndex}}")
    get_filename_component(name "${pagePath}" NAME)
    file(READ "${pagePath}" page)
    framlet_filter_help_page("${page}" ${SYSTEM} filtered)
    file(WRITE "${OUTPUT_DIR}/${name}" "${filtered}")
    math(EXPR pageIndex "${pageIndex} + 1")
  endwhile()
endif()
