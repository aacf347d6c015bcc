# The modes of the Debian package, whatever the umask of whoever runs CPack.
# CPack runs this twice: before it packs (CPACK_PRE_BUILD_SCRIPTS), on the
# staging tree, and after it has made the .deb (CPACK_POST_BUILD_SCRIPTS), on
# the archive itself.
#
# Before: every folder of the staging tree becomes 0755. install() gives the
# files their modes itself (0644, programs 0755), but a folder it makes is
# mkdir's, which the umask masks (0700 under umask 077), and the data's
# archive takes the modes of the tree as they are.
#
# After: every member of the .deb's ar archive gets the mode 0644, as
# dpkg-deb writes them, where CPack took the mode its own temporary file had
# from the umask. A .deb is "!<arch>\n" and then, for each member, a 60-byte
# header of ASCII fields and the member's bytes, padded to an even length:
#
#   offset  0  name   16      offset 40  mode  8 (octal)
#          16  date   12             48  size 10 (decimal)
#          28  uid     6             58  "`\n"
#          34  gid     6
#
# The mode is written over in place (dd conv=notrunc), so nothing else of
# the file changes.
cmake_minimum_required(VERSION 3.25)

set(folder_mode OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(ar_magic "!<arch>\n")
set(ar_header_size 60)
set(ar_member_mode "100644  ") # a regular file, rw-r--r--, padded with spaces to 8

# Every folder under the staging tree, not following links.
function(normalise_folders tree)
    file(GLOB_RECURSE entries LIST_DIRECTORIES true "${tree}/*")
    set(folders "")
    foreach(entry IN LISTS entries)
        if(IS_DIRECTORY "${entry}" AND NOT IS_SYMLINK "${entry}")
            list(APPEND folders "${entry}")
        endif()
    endforeach()
    if(folders)
        file(CHMOD ${folders} PERMISSIONS ${folder_mode})
    endif()
endfunction()

function(normalise_ar_members package)
    file(SIZE "${package}" package_size)
    file(READ "${package}" magic LIMIT 8)
    if(NOT magic STREQUAL ar_magic)
        message(FATAL_ERROR "${package} is no ar archive")
    endif()
    set(mode_file "${package}.mode")
    file(WRITE "${mode_file}" "${ar_member_mode}")
    set(at 8)
    while(at LESS package_size)
        file(READ "${package}" header OFFSET ${at} LIMIT ${ar_header_size})
        string(SUBSTRING "${header}" 58 2 end)
        if(NOT end STREQUAL "`\n")
            message(FATAL_ERROR "${package}: no ar member header at byte ${at}")
        endif()
        string(SUBSTRING "${header}" 40 8 mode)
        string(SUBSTRING "${header}" 48 10 size)
        string(STRIP "${size}" size)
        if(NOT mode STREQUAL ar_member_mode)
            math(EXPR mode_at "${at} + 40")
            execute_process(COMMAND dd "of=${package}" bs=1 seek=${mode_at} conv=notrunc status=none
                            INPUT_FILE "${mode_file}" COMMAND_ERROR_IS_FATAL ANY)
        endif()
        math(EXPR at "${at} + ${ar_header_size} + ${size} + ${size} % 2")
    endwhile()
    file(REMOVE "${mode_file}")
endfunction()

if(DEFINED CPACK_PACKAGE_FILES)
    foreach(package IN LISTS CPACK_PACKAGE_FILES)
        if(package MATCHES "\\.deb$")
            normalise_ar_members("${package}")
        endif()
    endforeach()
else()
    normalise_folders("${CPACK_TEMPORARY_DIRECTORY}")
endif()
