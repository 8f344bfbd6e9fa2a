# The engine tests load a real application library: a small module exporting the entries.
add_library(quadro_test_app MODULE ${CMAKE_CURRENT_LIST_DIR}/fixture/quadro_test_app.cpp)
target_include_directories(quadro_test_app PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(quadro_test_app PRIVATE Qt6::Widgets)
target_compile_options(quadro_test_app PRIVATE -Wall -Wextra)
set_target_properties(quadro_test_app PROPERTIES
  PREFIX ""
  LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/quadro_fixture)

function(quadro_use_test_app target)
  if(TARGET ${target})
    add_dependencies(${target} quadro_test_app)
    target_compile_definitions(${target} PRIVATE QUADRO_TEST_APP_PATH="$<TARGET_FILE:quadro_test_app>")
  endif()
endfunction()

quadro_use_test_app(platform_quadro_tests)
# platform_tests is defined after this file is included: wire it once the directory is done.
cmake_language(DEFER CALL quadro_use_test_app platform_tests)
