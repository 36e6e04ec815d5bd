# When ccache is in use, AUTOMOC and AUTOUIC run moc and uic through a cache
# kept beside ccache's (cmake/DolvanQtToolCache.py.in): a second checkout of a
# commit built on this machine (CI's fresh clone) then takes the generated
# code from it, as its compiles come from ccache. A cold build runs the tools
# as before and produces the same files. Include after find_package(Qt5).
if(NOT CCACHE_PROGRAM)
  return()
endif()
# The interpreter itself rather than a launcher in front of it: the cache
# answers in a few milliseconds and is asked a few hundred times a build.
find_package(Python3 COMPONENTS Interpreter QUIET)
if(NOT Python3_Interpreter_FOUND)
  return()
endif()
execute_process(COMMAND "${Python3_EXECUTABLE}" -c "import sys; print(sys.executable)"
  OUTPUT_VARIABLE DOLVAN_QT_TOOL_PYTHON OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND "${CCACHE_PROGRAM}" --get-config cache_dir
  OUTPUT_VARIABLE DOLVAN_QT_TOOL_CACHE_DIR OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT DOLVAN_QT_TOOL_PYTHON OR NOT DOLVAN_QT_TOOL_CACHE_DIR)
  return()
endif()
set(DOLVAN_QT_TOOL_SOURCE_DIR "${CMAKE_SOURCE_DIR}")
set(DOLVAN_QT_TOOL_BUILD_DIR "${CMAKE_BINARY_DIR}")
foreach(DOLVAN_QT_TOOL_NAME IN ITEMS moc uic)
  get_target_property(DOLVAN_QT_TOOL Qt5::${DOLVAN_QT_TOOL_NAME} IMPORTED_LOCATION)
  set(cached_tool "${CMAKE_BINARY_DIR}/qt-tool-cache/${DOLVAN_QT_TOOL_NAME}")
  configure_file("${CMAKE_CURRENT_LIST_DIR}/DolvanQtToolCache.py.in" "${cached_tool}" @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)
  set_target_properties(Qt5::${DOLVAN_QT_TOOL_NAME} PROPERTIES IMPORTED_LOCATION "${cached_tool}")
endforeach()
