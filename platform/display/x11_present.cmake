# The display's own window on X11 through the Present extension, on plain xcb
# (MIT-SHM pixmaps where the server maps ours): a unit of its own, which the
# display's X11 back-end drives on Qt's connection and the tests on one of
# their own.
pkg_check_modules(XCB_PRESENT_SURFACE REQUIRED IMPORTED_TARGET xcb xcb-present xcb-shm)
add_library(platform_x11_present STATIC
    ${CMAKE_CURRENT_LIST_DIR}/x11_present_surface.cpp ${CMAKE_CURRENT_LIST_DIR}/x11_present_surface.h)
target_link_libraries(platform_x11_present PUBLIC platform_core PkgConfig::XCB_PRESENT_SURFACE)
