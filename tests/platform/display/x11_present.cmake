# The display's own window through the Present extension, on a private Xvfb.
quorvane_gtest(test_x11_present_surface ${CMAKE_CURRENT_LIST_DIR}/test_x11_present_surface.cpp
    LIBS platform_x11_present)
# Its Qt side on Qt's own connection, against composeFrame, in an X server of
# its own.
add_executable(test_x11_present_display ${CMAKE_CURRENT_LIST_DIR}/test_x11_present_display.cpp)
set_target_properties(test_x11_present_display PROPERTIES AUTOMOC ON)
target_link_libraries(test_x11_present_display PRIVATE platform_display_x11 effect Qt6::Test PkgConfig::XCB)
add_test(NAME test_x11_present_display COMMAND bash ${PROJECT_SOURCE_DIR}/tests/window/on_xvfb.sh
    $<TARGET_FILE:test_x11_present_display>)
set_tests_properties(test_x11_present_display PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77)
