# One way to declare a subsystem library and a test suite, so that a folder's
# own CMakeLists.txt is two lines and adding a source file needs no edit.

# kvl_library(<target> [DEPENDS <targets...>])
# Collects every .cpp/.h below the calling folder (subfolders included).
function(kvl_library target)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  add_library(${target} STATIC ${srcs})
  # Includes are written from the project root: #include "platform/vb_error.h".
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPENDS})
endfunction()

# kvl_test(<target> [DEPENDS <targets...>])
# Every .cpp of the calling folder becomes one GoogleTest program under CTest.
function(kvl_test target)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(${target} ${srcs})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${target} PRIVATE ${ARG_DEPENDS} kvl_testsupport GTest::gtest GTest::gmock)
  # Tests find their kept data through the source tree's absolute path; __FILE__
  # may be relative under a compiler cache.
  target_compile_definitions(${target} PRIVATE KVL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # Discovery before each run keeps one ENVIRONMENT entry only (its list is
  # flattened), so the sanitizer options are exported by scripts/run-tests.sh.
  # A sanitized binary lists its tests slowly on a machine whose cores are all
  # busy: the discovery gets more than its default five seconds.
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# kvl_tool_test(NAME <test> TOOLS <program>... COMMAND <command>...)
# A test that needs programs beside the build: xvfb-run, xdotool, import,
# openbox, xprop (scripts/install-deps.sh installs them). The command names them as plain
# program names; they are replaced by the paths found. Where one is missing
# the test is still there and fails, naming what is missing: a machine
# without them must not pass by leaving the test out.
function(kvl_tool_test)
  cmake_parse_arguments(ARG "" "NAME" "TOOLS;COMMAND" ${ARGN})
  set(missing)
  foreach(tool IN LISTS ARG_TOOLS)
    string(MAKE_C_IDENTIFIER "KVL_TOOL_${tool}" var)
    find_program(${var} ${tool})
    if(${var})
      list(TRANSFORM ARG_COMMAND REPLACE "^${tool}$" "${${var}}")
    else()
      set(package ${tool})
      if(tool STREQUAL "xvfb-run")
        set(package xvfb)
      elseif(tool STREQUAL "import")
        set(package imagemagick)
      elseif(tool STREQUAL "xprop")
        set(package x11-utils)
      elseif(tool STREQUAL "setpriv" OR tool STREQUAL "setsid")
        set(package util-linux)
      endif()
      list(APPEND missing "${tool} (package ${package})")
    endif()
  endforeach()
  if(missing)
    list(JOIN missing ", " text)
    message(WARNING "${ARG_NAME} needs ${text}, not found: the test fails until "
                    "scripts/install-deps.sh has installed it and the build is configured again.")
    add_test(NAME ${ARG_NAME}
             COMMAND ${CMAKE_COMMAND} "-DTEST=${ARG_NAME}" "-DMISSING=${text}"
                     -P ${PROJECT_SOURCE_DIR}/cmake/MissingTools.cmake)
  else()
    add_test(NAME ${ARG_NAME} COMMAND ${ARG_COMMAND})
  endif()
endfunction()

# kvl_fenstermanager_werkzeuge(<window manager> <variable>): the programs
# tests/windows/mit_fenstermanager.sh runs for that window manager, for a
# kvl_tool_test's TOOLS: so that a missing one is named as the build is
# configured, not first by a failing wrapper.
function(kvl_fenstermanager_werkzeuge wm ergebnis)
  set(werkzeuge xvfb-run ${wm} xprop setpriv setsid)
  # `none`: the display without a window manager.
  list(REMOVE_ITEM werkzeuge none)
  # xfwm4 runs under a session bus of the wrapper's own.
  if(wm STREQUAL "xfwm4")
    list(APPEND werkzeuge dbus-daemon)
  endif()
  set(${ergebnis} ${werkzeuge} PARENT_SCOPE)
endfunction()
