# The HTTP tests talk to a fake back end made with cpp-httplib (a shared library on Debian).
if(NOT TARGET PkgConfig::VEL_HTTPLIB)
  pkg_check_modules(VEL_HTTPLIB REQUIRED IMPORTED_TARGET GLOBAL cpp-httplib)
endif()
if(TARGET platform_http_tests)
  target_link_libraries(platform_http_tests PRIVATE PkgConfig::VEL_HTTPLIB)
endif()
# The whole-layer program is made after the folders: link it once this directory is done.
cmake_language(DEFER CALL target_link_libraries platform_tests PRIVATE PkgConfig::VEL_HTTPLIB)
