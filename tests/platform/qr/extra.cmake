# The tests read the codes back with zxing-cpp, in its UTF-8 text form.
function(platform_qr_lettore target)
  if(TARGET ${target})
    target_link_libraries(${target} PRIVATE ZXing::ZXing)
    target_compile_definitions(${target} PRIVATE ZX_USE_UTF8)
  endif()
endfunction()
platform_qr_lettore(platform_qr_tests)
# platform_tests is defined after this file is included.
cmake_language(DEFER CALL platform_qr_lettore platform_tests)
