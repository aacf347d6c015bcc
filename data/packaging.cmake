# The Debian package, made by `make package` (cpack -G DEB in the build
# folder): build/quorvane_<version>_amd64.deb, of everything the install rules
# install under /usr. Included from the top-level CMakeLists.txt, where CPack
# has to be.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Quorvane developers")
set(CPACK_PACKAGE_CONTACT "The Quorvane developers <developers@quorvane.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # quorvane_<version>_<architecture>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

# Debian's description: a synopsis that does not start with the package's
# name, then paragraphs that CPack indents, lines under 80 columns.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "moving abstract pictures streaming from the centre")
set(CPACK_PACKAGE_DESCRIPTION [=[
Quorvane fills its window with a moving abstract picture. A hundred times a
second the picture last shown is enlarged a little and drawn back into
itself, and a small motif is stamped near the centre at a place that drifts
at random, so trails stream outwards.

Six buttons along the bottom choose the motif: five built-in pictures, or a
picture file of your own (JPEG, PNG, GIF, BMP or WebP), which can also be
given on the command line or opened from a file manager.]=])

# Dependencies from dpkg-shlibdeps over every binary in the package, so a
# helper program added later is covered too; CPack adds them to the ones
# named here. Qt's decoders are plugins that no binary links: those for JPEG
# and GIF come with Qt Gui, WebP's with the image format plugins.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The program reaches Qt's Wayland connection through Qt's platform native
# interface, whose header is private (qpa/qplatformnativeinterface.h): its
# ABI may change with any Qt release, so the package holds to the Qt it was
# built with, as Debian's own packages that use Qt's private API do. That
# ABI's name is the one the package of the Qt found provides: qt6-base-abi on
# Debian 12, qt6-base-private-abi on Debian 13. Read off the package that
# holds Qt Core's library; where dpkg knows none, Debian 12's name.
function(quorvane_qt_abi out)
    set(abi "qt6-base-abi (= ${Qt6Core_VERSION})")
    get_target_property(core Qt6::Core LOCATION)
    if(core)
        file(REAL_PATH "${core}" core)
        execute_process(COMMAND dpkg-query -S "${core}" OUTPUT_VARIABLE owner ERROR_QUIET
                        RESULT_VARIABLE owner_status)
    endif()
    if(core AND owner_status EQUAL 0 AND owner MATCHES "^([^:, ]+)")
        execute_process(COMMAND dpkg-query -W "--showformat=\${Provides}" "${CMAKE_MATCH_1}" OUTPUT_VARIABLE provides
                        ERROR_QUIET)
        if(provides MATCHES "(qt6-base(-private)?-abi \\(= [^)]+\\))")
            set(abi "${CMAKE_MATCH_1}")
        endif()
    endif()
    set(${out} "${abi}" PARENT_SCOPE)
endfunction()
quorvane_qt_abi(QUORVANE_QT_ABI)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-image-formats-plugins, ${QUORVANE_QT_ABI}")
# Qt's own texts in the user's language (the file dialog's, the names of the
# keys); the program's own translations are built into it. Qt's Wayland
# platform, without which a Wayland session runs the window through XWayland
# or not at all; the program still runs on X11 without it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, qt6-wayland")
set(CPACK_STRIP_FILES ON)
# Modes that do not depend on the umask of the build: Debian's for the
# control files; 0755 for the data's folders, and 0644 for the three members
# of the .deb's ar archive, which CPack would take from the umask
# (deb_modes.cmake, before and after packing).
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/deb_modes.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/deb_modes.cmake)

# What the package holds, for `make package` to build without the tests and
# benchmarks; packaging then builds nothing itself (CPack's install step
# would otherwise build everything first).
add_custom_target(package_files)
add_dependencies(package_files quorvane manpage changelog_gz)
if(TARGET quorvane-decoder)
    add_dependencies(package_files quorvane-decoder)
endif()
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

include(CPack)
