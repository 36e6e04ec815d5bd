# Helpers that give every target of the client the same shape.

# Shared options of every target we build ourselves.
function(dolvan_target_defaults target)
  set_target_properties(${target} PROPERTIES
    AUTOMOC ON
    AUTOUIC ON
    AUTORCC ON
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  target_compile_definitions(${target} PRIVATE
    QT_NO_FOREACH QT_USE_QSTRINGBUILDER QT_DEPRECATED_WARNINGS)
endfunction()

# dolvan_add_library(<Name> EXPORT <MACRO_PREFIX> SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# A shared library of the client. Its headers are public to whoever links it;
# <MACRO_PREFIX>_LIBRARY is defined while it is built so that its export macro
# expands to the visibility attribute.
function(dolvan_add_library name)
  cmake_parse_arguments(ARG "" "EXPORT" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  dolvan_target_defaults(${name})
  target_include_directories(${name} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  if(ARG_EXPORT)
    target_compile_definitions(${name} PRIVATE ${ARG_EXPORT}_LIBRARY)
  endif()
endfunction()

# dolvan_add_plugin(<Name> FOLDER <stage folder> SOURCES ... LIBS ...)
# A Qt plug-in staged into the folder the host loads that kind of plug-in from.
function(dolvan_add_plugin name)
  cmake_parse_arguments(ARG "" "FOLDER" "SOURCES;LIBS" ${ARGN})
  add_library(${name} MODULE ${ARG_SOURCES})
  dolvan_target_defaults(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY "${DOLVAN_STAGE_DIR}/${ARG_FOLDER}"
    BUILD_RPATH "$ORIGIN/..")
  # Tests of the whole staged client depend on every plug-in.
  set_property(GLOBAL APPEND PROPERTY DOLVAN_STAGED_PLUGINS ${name})
endfunction()

# Qt and framework headers that every form includes, compiled once and shared
# by all form plug-ins.
set(DOLVAN_FORM_PCH_HEADERS
  <QtCore/QtCore> <QtGui/QtGui> <QtWidgets/QtWidgets>
  CACHE INTERNAL "Headers precompiled for the form plug-ins")

# dolvan_pch_anchor(<target> <whose>)
# The object library <target> whose only source is an empty anchor; it
# compiles a precompiled header that <whose> reuse.
function(dolvan_pch_anchor target whose)
  set(source "${CMAKE_BINARY_DIR}/${target}.cpp")
  if(NOT EXISTS "${source}")
    file(WRITE "${source}" "// Anchor of the precompiled header shared by ${whose}.\n")
  endif()
  add_library(${target} OBJECT "${source}")
  if(CMAKE_CXX_COMPILER_LAUNCHER)
    set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER
      "/bin/sh;${PROJECT_SOURCE_DIR}/cmake/DolvanFreshObjectLauncher.sh;${CMAKE_CXX_COMPILER_LAUNCHER}")
  endif()
endfunction()

# A form's code in a RelWithDebInfo build keeps line tables only (backtraces
# name file and line; a Debug build shows its variables): full debug
# information of the designer code's long setupUi costs a fifth of a form's
# compile. The forms' precompiled header is built the same way.
function(dolvan_form_debug_info target)
  target_compile_options(${target} PRIVATE "$<$<CONFIG:RelWithDebInfo>:-g1>")
endfunction()

function(dolvan_form_pch_target)
  if(TARGET DolvanFormPch)
    return()
  endif()
  dolvan_pch_anchor(DolvanFormPch "the form plug-ins")
  set_target_properties(DolvanFormPch PROPERTIES POSITION_INDEPENDENT_CODE ON)
  dolvan_target_defaults(DolvanFormPch)
  target_link_libraries(DolvanFormPch PRIVATE ${DOLVAN_FORM_LIBS})
  target_precompile_headers(DolvanFormPch PRIVATE ${DOLVAN_FORM_PCH_HEADERS})
  dolvan_form_debug_info(DolvanFormPch)
endfunction()

# Libraries every form plug-in links; the framework adds itself when it exists.
set(DOLVAN_FORM_LIBS Qt5::Core Qt5::Gui Qt5::Widgets DolvanClientDefinitions
  CACHE INTERNAL "Libraries linked by every form plug-in")

# dolvan_add_form(<FormName> [FOLDER <stage folder>] [LIBS ...])
# Builds the form plug-in of the current folder from every source, designer
# form and resource file in it, and stages it where the host loads forms.
function(dolvan_add_form name)
  cmake_parse_arguments(ARG "" "FOLDER" "LIBS" ${ARGN})
  if(NOT ARG_FOLDER)
    set(ARG_FOLDER DolvanComponents)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS
    "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp"
    "${CMAKE_CURRENT_SOURCE_DIR}/*.h"
    "${CMAKE_CURRENT_SOURCE_DIR}/*.ui"
    "${CMAKE_CURRENT_SOURCE_DIR}/*.qrc")
  dolvan_add_plugin(${name} FOLDER ${ARG_FOLDER} SOURCES ${sources}
    LIBS ${DOLVAN_FORM_LIBS} ${ARG_LIBS})
  dolvan_form_pch_target()
  target_precompile_headers(${name} REUSE_FROM DolvanFormPch)
  dolvan_form_debug_info(${name})
endfunction()

# Qt headers that every test includes, compiled once and shared by all tests.
set(DOLVAN_TEST_PCH_HEADERS
  <QtCore/QtCore> <QtGui/QtGui> <QtWidgets/QtWidgets> <QtNetwork/QtNetwork> <QtTest/QtTest>
  CACHE INTERNAL "Headers precompiled for the tests")

# Qt libraries every test links: the same for all, so that the Qt headers
# precompiled once fit every test.
set(DOLVAN_TEST_QT_LIBS Qt5::Test Qt5::Widgets Qt5::Network
  CACHE INTERNAL "Qt libraries linked by every test")

# Options of the tests' own code: in a RelWithDebInfo build it is optimized
# for debugging and keeps line tables only (backtraces name file and line);
# the libraries and plug-ins that the tests exercise keep their full build.
function(dolvan_test_defaults target)
  dolvan_target_defaults(${target})
  target_compile_options(${target} PRIVATE "$<$<CONFIG:RelWithDebInfo>:-Og;-g1>")
  target_link_libraries(${target} PRIVATE ${DOLVAN_TEST_QT_LIBS})
endfunction()

function(dolvan_test_pch_target)
  if(TARGET DolvanTestPch)
    return()
  endif()
  dolvan_pch_anchor(DolvanTestPch "the tests")
  dolvan_test_defaults(DolvanTestPch)
  target_precompile_headers(DolvanTestPch PRIVATE ${DOLVAN_TEST_PCH_HEADERS})
endfunction()

# dolvan_add_test(<tst_name> SOURCES ... LIBS ... [ENVIRONMENT ...] [WEBENGINE])
# A Qt Test executable run headless by CTest. A WEBENGINE test shows web
# pages: it runs on a virtual X display of its own (xvfb-run), with the web
# engine's sandbox off (tests may run as root) and without a GPU, one such
# test at a time. Every test finds the checkout and the build folder in
# DOLVAN_SOURCE_DIR and DOLVAN_BUILD_DIR (FileTestSupport::sourcePath and
# buildPath), never as compiled-in paths: those would make every new checkout
# compile the test again.
function(dolvan_add_test name)
  cmake_parse_arguments(ARG "WEBENGINE" "TIMEOUT" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  dolvan_test_defaults(${name})
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} DolvanFileTestSupport)
  dolvan_test_pch_target()
  target_precompile_headers(${name} REUSE_FROM DolvanTestPch)
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  if(ARG_WEBENGINE)
    find_program(DOLVAN_XVFB_RUN xvfb-run REQUIRED)
    add_test(NAME ${name} COMMAND "${DOLVAN_XVFB_RUN}" -a $<TARGET_FILE:${name}>
      WORKING_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
    set(platform "QT_QPA_PLATFORM=xcb;QTWEBENGINE_DISABLE_SANDBOX=1"
      "QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu")
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK virtual-display)
  else()
    add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
    set(platform "QT_QPA_PLATFORM=offscreen")
  endif()
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${ARG_TIMEOUT}
    ENVIRONMENT "${platform};DOLVAN_STAGE_DIR=${DOLVAN_STAGE_DIR};DOLVAN_SOURCE_DIR=${PROJECT_SOURCE_DIR};DOLVAN_BUILD_DIR=${CMAKE_BINARY_DIR};${ARG_ENVIRONMENT}")
endfunction()

# dolvan_add_clerk_runs(<tst_name> ...)
# Each named test of this folder runs a second time, as <tst_name>_clerk,
# with its sessions logged in as a user of type 3 ("Usuario") holding the
# read, write and disable rights on every form in place of the
# administrator (NKTestClerk): the tests of documents that generate records
# in other forms' tables or read tables outside their own (a rate page),
# which such a user saves as the administrator does.
function(dolvan_add_clerk_runs)
  foreach(name ${ARGN})
    get_test_property(${name} RESOURCE_LOCK lock)
    if(lock STREQUAL "virtual-display")
      message(FATAL_ERROR "${name}: a web-engine test has no clerk's run")
    endif()
    get_test_property(${name} TIMEOUT timeout)
    get_test_property(${name} ENVIRONMENT environment)
    add_test(NAME ${name}_clerk COMMAND ${name} WORKING_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
    set_tests_properties(${name}_clerk PROPERTIES TIMEOUT ${timeout}
      ENVIRONMENT "${environment};DOLVAN_TEST_CLERK=1")
  endforeach()
endfunction()

# dolvan_add_benchmark(<bench_name> SOURCES ... LIBS ...)
# A program that measures and prints ratios; built, never run by CTest.
function(dolvan_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  dolvan_target_defaults(${name})
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/benchmarks")
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
endfunction()
