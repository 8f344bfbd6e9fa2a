# The fake back end fixture of the dashboard tests brings a session of its own.
if(TARGET vl_studio_features_channels_tests)
  target_link_libraries(vl_studio_features_channels_tests PRIVATE vl_core_auth)
endif()
