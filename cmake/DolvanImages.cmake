# Pictures of the client are drawn as SVG sources in the repository, rendered
# to PNG while building and compiled into the library that shows them.

# The build tool that renders one SVG file to a PNG of the size the SVG declares.
function(dolvan_image_renderer_target)
  if(TARGET DolvanImageRenderer)
    return()
  endif()
  find_package(Qt5 5.15 REQUIRED COMPONENTS Gui Svg)
  add_executable(DolvanImageRenderer "${DOLVAN_IMAGES_DIR}/DolvanImageRenderer.cpp")
  dolvan_target_defaults(DolvanImageRenderer)
  target_link_libraries(DolvanImageRenderer PRIVATE Qt5::Gui Qt5::Svg)
  set_target_properties(DolvanImageRenderer PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/buildtools")
endfunction()
set(DOLVAN_IMAGES_DIR "${CMAKE_CURRENT_LIST_DIR}" CACHE INTERNAL "Folder of the image build helpers")

# dolvan_add_images(<target> PREFIX <resource prefix> SOURCES <file.svg> ...)
# Renders every SVG source "<name>.svg" to "<name>.png" and compiles the
# pictures into <target> as resources ":<prefix>/<name>.png". A source named
# "<name>.jpg.svg" becomes the JPEG picture ":<prefix>/<name>.jpg".
function(dolvan_add_images target)
  cmake_parse_arguments(ARG "" "PREFIX" "SOURCES" ${ARGN})
  dolvan_image_renderer_target()
  set(imageDir "${CMAKE_CURRENT_BINARY_DIR}/${target}Images")
  set(entries "")
  foreach(source IN LISTS ARG_SOURCES)
    get_filename_component(sourcePath "${source}" ABSOLUTE)
    get_filename_component(picture "${source}" NAME_WLE)
    if(NOT picture MATCHES "\\.jpg$")
      string(APPEND picture ".png")
    endif()
    set(output "${imageDir}/${picture}")
    add_custom_command(OUTPUT "${output}"
      COMMAND DolvanImageRenderer "${sourcePath}" "${output}"
      DEPENDS "${sourcePath}" DolvanImageRenderer
      COMMENT "Rendering ${picture}"
      VERBATIM)
    string(APPEND entries "    <file alias=\"${picture}\">${output}</file>\n")
  endforeach()
  set(qrc "${CMAKE_CURRENT_BINARY_DIR}/${target}Images.qrc")
  file(CONFIGURE OUTPUT "${qrc}" CONTENT
"<!DOCTYPE RCC><RCC version=\"1.0\">
  <qresource prefix=\"${ARG_PREFIX}\">
${entries}  </qresource>
</RCC>
" @ONLY)
  qt5_add_resources(compiledImages "${qrc}")
  target_sources(${target} PRIVATE ${compiledImages})
endfunction()
