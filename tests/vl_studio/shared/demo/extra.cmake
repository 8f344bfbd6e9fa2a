if(TARGET vl_studio_shared_demo_tests)
  target_link_libraries(vl_studio_shared_demo_tests PRIVATE vl_core_storage velplat_prefs velplat_state)
endif()
