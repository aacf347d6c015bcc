# The display's own window on X11 through the Present extension, on plain xcb
# (MIT-SHM pixmaps where the server maps ours): a unit of its own, which the
# display's X11 back-end drives on Qt's connection and the tests on one of
# their own.
pkg_check_modules(XCB_PRESENT_SURFACE REQUIRED IMPORTED_TARGET xcb xcb-present xcb-shm)
add_library(platform_x11_present STATIC
    ${CMAKE_CURRENT_LIST_DIR}/x11_present_surface.cpp ${CMAKE_CURRENT_LIST_DIR}/x11_present_surface.h)
target_link_libraries(platform_x11_present PUBLIC platform_core PkgConfig::XCB_PRESENT_SURFACE)

# Its Qt side: the display's window on Qt's own xcb connection, its events
# through Qt's native event filter, its presents paced by the server's.
add_library(platform_display_x11 STATIC
    ${CMAKE_CURRENT_LIST_DIR}/x11_present_display.cpp ${CMAKE_CURRENT_LIST_DIR}/x11_present_display.h)
set_target_properties(platform_display_x11 PROPERTIES AUTOMOC ON)
target_link_libraries(platform_display_x11 PUBLIC platform_x11_present platform_core Qt6::Gui Qt6::Widgets)
