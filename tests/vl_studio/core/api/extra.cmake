# The sign-in tests check the studio regression the client's answers feed.
if(TARGET vl_studio_core_api_tests)
  target_link_libraries(vl_studio_core_api_tests PRIVATE vl_core_identity)
endif()
