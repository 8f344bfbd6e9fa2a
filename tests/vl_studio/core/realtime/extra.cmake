# The socket tests run a fake socket server of their own.
if(TARGET vl_studio_core_realtime_tests)
  target_link_libraries(vl_studio_core_realtime_tests PRIVATE Qt6::WebSockets)
endif()
