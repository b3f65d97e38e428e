# Warnings for every target of the project, through one interface target.
option(FRAMLET_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)

add_library(framlet_warnings INTERFACE)
target_compile_options(framlet_warnings INTERFACE
  -Wall                 # the common set
  -Wextra               # unused parameters, signed/unsigned comparisons, ...
  -Wshadow              # a local hiding a member or an outer local
  -Wnon-virtual-dtor    # polymorphic classes need virtual destructors
  -Wcast-align          # misaligned pointer casts
  -Woverloaded-virtual  # a derived function hiding a base overload
  -Wnull-dereference    # paths the optimiser proves dereference null
)
if(FRAMLET_WARNINGS_AS_ERRORS)
  target_compile_options(framlet_warnings INTERFACE -Werror)
endif()
