# The providers' tests run a fake socket server and reuse the fake relay of the device tests.
if(TARGET vl_studio_core_envelopes_provider_tests)
  target_link_libraries(vl_studio_core_envelopes_provider_tests PRIVATE Qt6::WebSockets)
endif()
