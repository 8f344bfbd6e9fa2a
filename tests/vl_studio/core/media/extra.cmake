# The media cache and the media client are built into the store and envelope libraries (they
# need the store's key and the back end's client), so this folder's tests link them too.
if(TARGET vl_studio_core_media_tests)
  target_link_libraries(vl_studio_core_media_tests PRIVATE vl_core_buste)
endif()
