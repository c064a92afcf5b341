# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Quorava developers

# Every program of the Windows build, the tests too, starts on Windows 7 SP1 to 11.
#
# Qt's link interface names three import libraries that bind functions to DLLs Windows 7 does
# not have: shcore (Windows 8.1's DPI functions, and, before shell32, CommandLineToArgvW),
# synchronization (WaitOnAddress, and, before kernel32, ordinary functions such as Sleep and
# EnterCriticalSection) and runtimeobject (WinRT). They are taken off; the layer of
# compat/windows stands in for the newer functions, and the ordinary ones come from kernel32
# and shell32 as on any Windows.
set(quorava_windows8_import_libraries shcore synchronization runtimeobject)

function(quorava_drop_windows8_import_libraries)
    foreach(qt_target IN LISTS ARGN)
        if(NOT TARGET ${qt_target})
            continue()
        endif()
        get_target_property(links ${qt_target} INTERFACE_LINK_LIBRARIES)
        if(NOT links)
            continue()
        endif()
        set(kept "")
        foreach(link IN LISTS links)
            string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" bare "${link}")
            if(NOT bare IN_LIST quorava_windows8_import_libraries)
                list(APPEND kept "${link}")
            endif()
        endforeach()
        set_target_properties(${qt_target} PROPERTIES INTERFACE_LINK_LIBRARIES "${kept}")
    endforeach()
endfunction()

# Links the layer into each program defined in DIRECTORY and the folders below it; called once,
# at the end of the top CMakeLists.txt, when every program exists.
function(quorava_link_windows_compat directory)
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "EXECUTABLE")
            target_link_libraries(${target} PRIVATE quorava_windows_compat)
            # Windows 7 is version 6.1: its loader starts no program that asks for a newer one.
            target_link_options(${target} PRIVATE -Wl,--major-subsystem-version,6
                                -Wl,--minor-subsystem-version,1 -Wl,--major-os-version,6
                                -Wl,--minor-os-version,1)
        endif()
    endforeach()
    get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    foreach(subdirectory IN LISTS subdirectories)
        quorava_link_windows_compat(${subdirectory})
    endforeach()
endfunction()
