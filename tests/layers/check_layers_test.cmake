# Runs the include check on one fixture tree and compares its verdict with what that tree holds.
#   cmake -DCASE=<clean|upward|circle|editor> -DCHECKER=<VelCheckIncludes.cmake> -DFIXTURES=<dir> -DWORK=<dir>
#         [-DTREE_LAYERS=<the tree's layers, comma-separated>] -P check_layers_test.cmake
cmake_minimum_required(VERSION 3.25)

set(layers "platform;core;shared")
if(CASE STREQUAL "clean")
  set(folders "low=platform;mid=core;mid/inner=core;high=shared")
  set(expected_result 0)
  set(expected_lines "")
elseif(CASE STREQUAL "upward")
  set(folders "low=platform;high=shared")
  set(expected_result 1)
  set(expected_lines "low/low.h (platform) includes high/high.h (shared), a layer above it")
elseif(CASE STREQUAL "circle")
  set(folders "a=core;b=core")
  set(expected_result 1)
  set(expected_lines
    "folders include each other in a circle: a -> b -> a"
    "a/a.h includes b/b.h"
    "b/b.cpp includes a/a.h")
elseif(CASE STREQUAL "editor")
  # The tree's own order: a studio section may include the editor, the editor never the studio.
  string(REPLACE "," ";" layers "${TREE_LAYERS}")
  set(folders "editor=editor;studio=core;section=features")
  set(expected_result 1)
  set(expected_lines "editor/editor.h (editor) includes studio/studio.h (core), a layer above it")
  set(unexpected_lines "section/section.h")
else()
  message(FATAL_ERROR "unknown case \"${CASE}\"")
endif()

set(settings ${WORK}/layers_${CASE}.cmake)
file(WRITE ${settings} "set(ROOT \"${FIXTURES}/${CASE}\")\nset(FOLDERS \"${folders}\")\nset(LAYERS \"${layers}\")\n")
execute_process(COMMAND ${CMAKE_COMMAND} -DSETTINGS=${settings} -P ${CHECKER}
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(text "${out}${err}")

if(expected_result EQUAL 0 AND NOT result EQUAL 0)
  message(FATAL_ERROR "the check refused a tree whose includes point down:\n${text}")
endif()
if(NOT expected_result EQUAL 0 AND result EQUAL 0)
  message(FATAL_ERROR "the check passed a tree it should refuse:\n${text}")
endif()
foreach(line IN LISTS expected_lines)
  string(FIND "${text}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the check's report lacks \"${line}\":\n${text}")
  endif()
endforeach()
foreach(line IN LISTS unexpected_lines)
  string(FIND "${text}" "${line}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the check's report names \"${line}\", whose includes point down:\n${text}")
  endif()
endforeach()
