# Fails when a module includes one above it, or when code outside the shell includes Qt.
# Run as a test: cmake -DSRC=<src folder> -P CheckLayers.cmake
# Each module may include itself and the modules listed before it; the two programs
# share a rank, so neither may include the other.
get_filename_component(SRC "${SRC}" ABSOLUTE)
set(layers platform gl render model font script
  QGUI/resources QGUI/core QGUI/widgets QGUI/debug QGUI/script app "headless;shell")

set(rank 0)
foreach(layer IN LISTS layers)
  foreach(module IN LISTS layer)
    set(rank_${module} ${rank})
  endforeach()
  math(EXPR rank "${rank} + 1")
endforeach()

function(module_of path out)
  string(REGEX MATCH "^QGUI/[a-z]+" module "${path}")
  if(NOT module)
    string(REGEX MATCH "^[a-z]+" module "${path}")
  endif()
  set(${out} "${module}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE ${SRC} ${SRC}/*.h ${SRC}/*.cpp)
set(faults "")
foreach(source IN LISTS sources)
  module_of("${source}" from)
  file(STRINGS ${SRC}/${source} includes REGEX "^#include [\"<]")
  foreach(line IN LISTS includes)
    if(line MATCHES "^#include <Q" AND NOT from STREQUAL "shell")
      list(APPEND faults "${source}: ${line} (only the shell knows Qt)")
    elseif(line MATCHES "^#include \"([^\"]+)\"")
      module_of("${CMAKE_MATCH_1}" to)
      if(DEFINED rank_${to} AND NOT to STREQUAL from AND NOT rank_${to} LESS rank_${from})
        list(APPEND faults "${source}: ${line} (${from} may not include ${to})")
      endif()
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "Includes against the layering:\n${text}")
endif()
list(LENGTH sources count)
message(STATUS "${count} sources follow the layering")
