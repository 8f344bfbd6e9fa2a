# A helper the crash test starts and kills in the middle of a transaction.
add_executable(deposito_interrotto_aiuto EXCLUDE_FROM_ALL
  ${CMAKE_CURRENT_LIST_DIR}/helper/deposito_interrotto_aiuto.cpp)
target_link_libraries(deposito_interrotto_aiuto PRIVATE ${VL_STUDIO_LIBRARIES} ${VEL_PLATFORM_LIBRARIES})
vel_target_defaults(deposito_interrotto_aiuto)
if(TARGET vl_studio_core_local_store_tests)
  add_dependencies(vl_studio_core_local_store_tests deposito_interrotto_aiuto)
endif()
# The whole-application test program is made after this file is read.
cmake_language(DEFER CALL add_dependencies vl_studio_tests deposito_interrotto_aiuto)
