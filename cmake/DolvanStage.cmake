# The build stages a runnable tree in <build>/stage: the programs and shared
# libraries side by side, each plug-in kind in the folder the host loads it from.
set(DOLVAN_STAGE_DIR "${CMAKE_BINARY_DIR}/stage" CACHE PATH "Runnable tree of the client")

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${DOLVAN_STAGE_DIR}")
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY "${DOLVAN_STAGE_DIR}")

# Programs find the libraries beside them, plug-ins one folder up.
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)
set(CMAKE_INSTALL_RPATH "$ORIGIN:$ORIGIN/..")
set(CMAKE_BUILD_WITH_INSTALL_RPATH OFF)

set(DOLVAN_PLUGIN_FOLDERS
  DolvanAuthenticate DolvanComponents DolvanModules DolvanAreas
  DolvanReports DolvanVouchers SystemPlugins)
foreach(folder IN LISTS DOLVAN_PLUGIN_FOLDERS)
  file(MAKE_DIRECTORY "${DOLVAN_STAGE_DIR}/${folder}")
endforeach()
