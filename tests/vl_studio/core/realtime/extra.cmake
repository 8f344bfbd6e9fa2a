# The socket tests talk to a fake back end made with cpp-httplib (a shared library on Debian).
if(NOT TARGET PkgConfig::VEL_HTTPLIB)
  pkg_check_modules(VEL_HTTPLIB REQUIRED IMPORTED_TARGET GLOBAL cpp-httplib)
endif()
if(TARGET vl_studio_core_realtime_tests)
  target_link_libraries(vl_studio_core_realtime_tests PRIVATE PkgConfig::VEL_HTTPLIB Qt6::WebSockets)
endif()
