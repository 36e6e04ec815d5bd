# When ccache is in use, AUTOMOC and AUTOUIC run moc and uic through a cache
# kept beside ccache's (cmake/DolvanQtToolCache.py): a second checkout of a
# commit built on this machine (CI's fresh clone) then takes the generated
# code from it, as its compiles come from ccache. A cold build runs the tools
# as before and produces the same files. Include after find_package(Qt5).
if(NOT CCACHE_PROGRAM)
  return()
endif()
find_package(Python3 COMPONENTS Interpreter QUIET)
if(NOT Python3_Interpreter_FOUND)
  return()
endif()
# The interpreter itself rather than a launcher in front of it (such as a
# version manager's): the cache answers in a few milliseconds and is asked a
# few hundred times a build.
execute_process(COMMAND "${Python3_EXECUTABLE}" -c "import sys; print(sys.executable)"
  OUTPUT_VARIABLE DOLVAN_QT_TOOL_PYTHON OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND "${CCACHE_PROGRAM}" --get-config cache_dir
  OUTPUT_VARIABLE cache_dir OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT DOLVAN_QT_TOOL_PYTHON OR NOT cache_dir)
  return()
endif()
set(DOLVAN_QT_TOOL_CACHE "${CMAKE_CURRENT_LIST_DIR}/DolvanQtToolCache.py")
foreach(tool IN ITEMS moc uic)
  get_target_property(executable Qt5::${tool} IMPORTED_LOCATION)
  set(DOLVAN_QT_${tool}_EXECUTABLE "${executable}")
  set(launcher "${CMAKE_BINARY_DIR}/qt-tool-cache/${tool}")
  file(CONFIGURE OUTPUT "${launcher}" @ONLY CONTENT [[#!/bin/sh
exec "@DOLVAN_QT_TOOL_PYTHON@" -IS "@DOLVAN_QT_TOOL_CACHE@" "@executable@" "@CMAKE_SOURCE_DIR@" "@CMAKE_BINARY_DIR@" "@cache_dir@" "$@"
]])
  file(CHMOD "${launcher}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set_target_properties(Qt5::${tool} PROPERTIES IMPORTED_LOCATION "${launcher}")
endforeach()
