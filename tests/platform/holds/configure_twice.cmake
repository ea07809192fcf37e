# Configures one build folder twice, first with the defaults, then as
# scripts/start.sh does, and reads what the second configure left: the
# programs' hold source must be compiled without the holds.
file(REMOVE_RECURSE ${WORK})

function(configure)
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK} -G ${GENERATOR}
                          -DCMAKE_CXX_COMPILER=${CXX} ${ARGN}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "configure ${ARGN} failed:\n${out}")
  endif()
endfunction()

# The hold source's compile command as the generator wrote it.
function(holds_in_build result)
  file(READ ${WORK}/build.ninja ninja)
  string(REGEX MATCH "build [^\n]*kvl_platform.dir/test_hold.cpp.o:[^\n]*\n([ ][^\n]*\n)*" edge "${ninja}")
  if(edge STREQUAL "")
    message(FATAL_ERROR "no compile step of platform/test_hold.cpp in build.ninja")
  endif()
  string(FIND "${edge}" "KVL_TEST_HOLDS=1" at)
  if(at EQUAL -1)
    set(${result} OFF PARENT_SCOPE)
  else()
    set(${result} ON PARENT_SCOPE)
  endif()
endfunction()

configure()
holds_in_build(first)
if(NOT first)
  message(FATAL_ERROR "the tests' build (defaults) compiles the programs without holds")
endif()

configure(-DCMAKE_BUILD_TYPE=Release -DKVL_TESTS=OFF -DKVL_BENCH=OFF)
holds_in_build(second)
if(second)
  message(FATAL_ERROR "configured again with KVL_TESTS=OFF, the programs still carry the holds")
endif()
file(REMOVE_RECURSE ${WORK})
