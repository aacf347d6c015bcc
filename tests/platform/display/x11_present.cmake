# The display's own window through the Present extension, on a private Xvfb.
quorvane_gtest(test_x11_present_surface ${CMAKE_CURRENT_LIST_DIR}/test_x11_present_surface.cpp
    LIBS platform_x11_present)
