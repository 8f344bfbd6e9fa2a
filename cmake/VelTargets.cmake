# Helpers that give every target of our own the same warnings, precompiled headers and layout.

# The usage requirements every library of ours shares.
add_library(vel_common INTERFACE)
target_link_libraries(vel_common INTERFACE Qt6::Core Qt6::Gui Qt6::Widgets QCoro6::Core nlohmann_json::nlohmann_json)
target_compile_definitions(vel_common INTERFACE QT_NO_KEYWORDS QT_NO_CAST_FROM_BYTEARRAY)

set(VEL_PCH_HEADER ${CMAKE_CURRENT_LIST_DIR}/vel_pch.h)

# The precompiled headers are built twice for the whole tree, not once per target (each is
# about 200 MB): once position-independent for libraries, once for executables (-fPIE).
# Every target shares the same warnings and definitions, so the two stay valid for all.
add_library(vel_pch_lib STATIC ${CMAKE_CURRENT_LIST_DIR}/vel_pch.cpp)
add_executable(vel_pch_exe ${CMAKE_CURRENT_LIST_DIR}/vel_pch_main.cpp)
foreach(pch_target vel_pch_lib vel_pch_exe)
  target_link_libraries(${pch_target} PRIVATE vel_common)
  target_compile_options(${pch_target} PRIVATE -Wall -Wextra -Winvalid-pch)
  target_precompile_headers(${pch_target} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:${VEL_PCH_HEADER}>")
endforeach()

# vel_target_defaults(<target> [precompiled-header target])
function(vel_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Winvalid-pch)
  get_target_property(type ${target} TYPE)
  if(ARGC GREATER 1)
    target_precompile_headers(${target} REUSE_FROM ${ARGV1})
  elseif(type STREQUAL "EXECUTABLE")
    target_precompile_headers(${target} REUSE_FROM vel_pch_exe)
  else()
    target_precompile_headers(${target} REUSE_FROM vel_pch_lib)
  endif()
endfunction()

# Files of one target share most of their headers and templates: compiled eight at a time they
# cost less than half as much. Names at file scope must therefore differ between a target's
# files. The per-folder test programs stay one file per unit for quick edits.
option(VEL_UNITY_BUILD "Compile libraries and test programs a few files per unit" ON)
# Test files keep their names in a namespace of their own, so their units can be larger: most
# of a test unit's time goes to headers and templates its files share. The ci preset doubles
# both sizes: a unit of eight files is then always half of a unit of sixteen, so two files whose
# names clash in a daily build clash in CI too.
set(VEL_UNITY_BATCH_SIZE 8 CACHE STRING "Files per unit of a library's unity build")
set(VEL_TEST_UNITY_BATCH_SIZE 16 CACHE STRING "Files per unit of a test program's unity build")
function(vel_unity target)
  if(VEL_UNITY_BUILD)
    set(batch ${VEL_UNITY_BATCH_SIZE})
    if(ARGC GREATER 1)
      set(batch ${ARGV1})
    endif()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
    # A unit includes the files, so GCC takes their anonymous types for a header's.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# A class with Q_OBJECT, Q_GADGET or Q_NAMESPACE in "name.h" has "name.cpp" end with
# #include "moc_name.cpp": its meta-object code then compiles in that file's unit, whose headers
# are already read, instead of in a unit of its own per target that reads them all again.

# vel_add_library(<name> SOURCES ... [DEPS ...])
# A static, position-independent library of one folder. Its headers are reached from the
# repository root ("platform/state/provider_container.h").
function(vel_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  vel_unity(${name})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC vel_common ${ARG_DEPS})
  vel_target_defaults(${name})
endfunction()


# vel_add_test_program(<name> SOURCES ... DEPS ... [NOT_ALONE gtest-pattern...])
# One GoogleTest program per top-level folder; every test case becomes its own CTest test,
# run with the offscreen platform unless a test says otherwise. Cases matching a NOT_ALONE
# pattern are left out of that list: they need a surrounding (a private D-Bus session, a
# keyring) and a test of their own runs them inside it. Only one variable is set here:
# gtest_discover_tests splits a list-valued property, so further settings (the shared folder
# with the published vectors) come from the test support library's compiled-in defaults.
function(vel_add_test_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;NOT_ALONE" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE vel_test_support ${ARG_DEPS})
  vel_target_defaults(${name} vel_pch_test)
  # Each test file keeps its names in a namespace named after the file, so files can share a unit.
  vel_unity(${name} ${VEL_TEST_UNITY_BATCH_SIZE})
  if(VEL_UNITY_BUILD)
    # At -Og, optionals copied across several files' inlined code give false alarms.
    target_compile_options(${name} PRIVATE -Wno-maybe-uninitialized)
  endif()
  include(GoogleTest)
  set(filter "")
  if(ARG_NOT_ALONE)
    list(JOIN ARG_NOT_ALONE ":" excluded)
    set(filter TEST_FILTER "-${excluded}")
  endif()
  # Sanitized code runs many times slower, so one test's bound is wider there.
  if(VEL_SANITIZE)
    set(timeout 600)
  else()
    set(timeout 120)
  endif()
  gtest_discover_tests(${name}
    ${filter}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
               TIMEOUT ${timeout})
endfunction()
