# The view's picture is read back with zxing-cpp, in its UTF-8 text form.
function(vl_shared_qr_lettore target)
  if(TARGET ${target})
    target_link_libraries(${target} PRIVATE ZXing::ZXing)
    target_compile_definitions(${target} PRIVATE ZX_USE_UTF8)
  endif()
endfunction()
vl_shared_qr_lettore(vl_studio_shared_qr_tests)
# The whole-application test program is made after this file is read.
cmake_language(DEFER CALL vl_shared_qr_lettore vl_studio_tests)
