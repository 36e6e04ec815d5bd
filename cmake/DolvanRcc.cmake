# When ccache is in use, AUTORCC runs rcc through a launcher that keeps the
# compiled resources the same in every checkout, so that ccache serves them
# as it serves the other compiles. Include after find_package(Qt5).
if(NOT CCACHE_PROGRAM)
  return()
endif()

# rcc writes every file's modification time into the resource data, and a
# fresh checkout gives every file a new one, so ccache could never reuse a
# compiled resource. Nothing reads those times; AUTORCC's rcc writes a fixed
# one instead (SOURCE_DATE_EPOCH, when set, names another). The launcher is
# build/qt-tools/rcc; the build runs it as Qt5::rcc.
get_target_property(DOLVAN_QT_RCC_EXECUTABLE Qt5::rcc IMPORTED_LOCATION)
set(DOLVAN_RCC_LAUNCHER "${CMAKE_BINARY_DIR}/qt-tools/rcc")
file(CONFIGURE OUTPUT "${DOLVAN_RCC_LAUNCHER}" CONTENT [[#!/bin/sh
export SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-1}"
exec "@DOLVAN_QT_RCC_EXECUTABLE@" "$@"
]] @ONLY)
file(CHMOD "${DOLVAN_RCC_LAUNCHER}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
  GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set_target_properties(Qt5::rcc PROPERTIES IMPORTED_LOCATION "${DOLVAN_RCC_LAUNCHER}")
