# When ccache is in use, AUTOMOC and AUTOUIC run moc and uic through a cache
# kept beside ccache's (cmake/DolvanQtToolCache.py): a second checkout of a
# commit built on this machine (CI's fresh clone) then takes the generated
# code from it, as its compiles come from ccache. A cold build runs the tools
# as before and produces the same files. Include after find_package(Qt5).
if(NOT CCACHE_PROGRAM)
  return()
endif()

# dolvan_qt_tool_launcher(<tool> <script>)
# Writes <script> (where @DOLVAN_QT_<tool>_EXECUTABLE@ names Qt's own tool) as
# build/qt-tool-cache/<tool> and makes it the Qt5::<tool> the build runs.
function(dolvan_qt_tool_launcher tool script)
  get_target_property(DOLVAN_QT_${tool}_EXECUTABLE Qt5::${tool} IMPORTED_LOCATION)
  set(DOLVAN_QT_${tool}_EXECUTABLE "${DOLVAN_QT_${tool}_EXECUTABLE}" PARENT_SCOPE)
  set(launcher "${CMAKE_BINARY_DIR}/qt-tool-cache/${tool}")
  file(CONFIGURE OUTPUT "${launcher}" CONTENT "${script}" @ONLY)
  file(CHMOD "${launcher}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set_target_properties(Qt5::${tool} PROPERTIES IMPORTED_LOCATION "${launcher}")
endfunction()

# rcc writes every file's modification time into the resource data, and a
# fresh checkout gives every file a new one, so ccache could never reuse a
# compiled resource. Nothing reads those times; AUTORCC's rcc writes a fixed
# one instead (SOURCE_DATE_EPOCH, when set, names another).
dolvan_qt_tool_launcher(rcc [[#!/bin/sh
export SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-1}"
exec "@DOLVAN_QT_rcc_EXECUTABLE@" "$@"
]])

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
  OUTPUT_VARIABLE DOLVAN_QT_TOOL_CACHE_DIR OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT DOLVAN_QT_TOOL_PYTHON OR NOT DOLVAN_QT_TOOL_CACHE_DIR)
  return()
endif()
set(DOLVAN_QT_TOOL_CACHE "${CMAKE_CURRENT_LIST_DIR}/DolvanQtToolCache.py")
foreach(tool IN ITEMS moc uic)
  dolvan_qt_tool_launcher(${tool} "#!/bin/sh
exec \"@DOLVAN_QT_TOOL_PYTHON@\" -IS \"@DOLVAN_QT_TOOL_CACHE@\" \"@DOLVAN_QT_${tool}_EXECUTABLE@\" \\
  \"@CMAKE_SOURCE_DIR@\" \"@CMAKE_BINARY_DIR@\" \"@DOLVAN_QT_TOOL_CACHE_DIR@\" \"$@\"
")
endforeach()
