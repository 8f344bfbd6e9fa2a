# The keychain store against a real Secret Service: a private D-Bus session with its own
# gnome-keyring, so the test never reaches the keyring of the person running it.
add_test(NAME platform_securestore_keychain
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/securestore/run_with_keyring.sh $<TARGET_FILE:platform_tests>
          "--gtest_filter=KeychainStore.*:KeychainBus.*:*/keychain")
set_tests_properties(platform_securestore_keychain PROPERTIES
  TIMEOUT 60
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
