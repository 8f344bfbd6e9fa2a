# The keychain store against a real Secret Service: a private D-Bus session with its own
# gnome-keyring, so the test never reaches the keyring of the person running it. These cases
# run only there; outside it they would have nothing to check.
set(keychain_cases "KeychainStore.*" "KeychainBus.AnswersOfTheSecretServiceComeBackOnTheCallersThread" "*/keychain")
list(APPEND not_alone ${keychain_cases})
list(JOIN keychain_cases ":" keychain_filter)
add_test(NAME platform_securestore_keychain
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/securestore/run_with_keyring.sh $<TARGET_FILE:platform_tests>
          "--gtest_filter=${keychain_filter}")
set_tests_properties(platform_securestore_keychain PROPERTIES
  TIMEOUT 60
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
  SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
