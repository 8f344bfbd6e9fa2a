# The key deck, join ticket and linking actions of this folder are built into the envelope
# library (they hold epoch key rings), so their tests link it too.
if(TARGET vl_studio_core_dispositivi_tests)
  target_link_libraries(vl_studio_core_dispositivi_tests PRIVATE vl_core_buste)
endif()
