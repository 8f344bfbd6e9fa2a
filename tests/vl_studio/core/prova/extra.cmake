# The guarded client's tests talk to a fake server made with cpp-httplib.
if(NOT TARGET PkgConfig::VEL_HTTPLIB)
  pkg_check_modules(VEL_HTTPLIB REQUIRED IMPORTED_TARGET GLOBAL cpp-httplib)
endif()
if(TARGET vl_studio_core_prova_tests)
  target_link_libraries(vl_studio_core_prova_tests PRIVATE PkgConfig::VEL_HTTPLIB)
endif()
