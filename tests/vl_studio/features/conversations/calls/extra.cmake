# The call engine's tests run against the real WebRTC plugin on a message bus.
if(TARGET vl_studio_features_conversations_calls_tests)
  target_link_libraries(vl_studio_features_conversations_calls_tests PRIVATE velplugin_webrtc)
endif()
