# The start-up's store for the lists is tested with the real conversation list.
if(TARGET vl_studio_core_lists_tests)
  target_link_libraries(vl_studio_core_lists_tests PRIVATE vl_core_dash_data)
endif()
