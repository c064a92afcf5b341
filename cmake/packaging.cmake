# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Quorava developers

# Installation and the Debian package.
include(GNUInstallDirs)

# The program's AppStream ID: its desktop entry, metadata and icons are named after it.
set(QUORAVA_APP_ID io.github.quorava.Quorava)
set(QUORAVA_MAINTAINER "Quorava developers <quorava@localhost>" CACHE STRING
    "The Debian package's maintainer, as \"Name <address>\"")
set(quorava_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/quorava)

# Qt comes from the system's library folders: the installed program needs no run path.
set_target_properties(quorava PROPERTIES INSTALL_RPATH "")
install(TARGETS quorava RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/resources/${QUORAVA_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/resources/${QUORAVA_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The badge at every size a launcher asks for: the 48 px one is the program's own icon.
set(quorava_icons ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
foreach(size 16 24 32 48 64 128 256)
    if(size EQUAL 48)
        set(picture ${PROJECT_SOURCE_DIR}/resources/quorava.png)
    else()
        set(picture ${PROJECT_SOURCE_DIR}/resources/icons/quorava_${size}.png)
    endif()
    install(FILES ${picture} DESTINATION ${quorava_icons}/${size}x${size}/apps
            RENAME ${QUORAVA_APP_ID}.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/quorava.svg
        DESTINATION ${quorava_icons}/scalable/apps RENAME ${QUORAVA_APP_ID}.svg)

# Manual pages and the changelog are installed compressed, without a name or a time stamp in
# the gzip header, so the same sources give the same package. They are made here, when the
# build is configured, so the package needs no target besides the program; a change to a
# source configures the build again.
set(quorava_packed ${CMAKE_CURRENT_BINARY_DIR}/packed)
function(quorava_gzip source packed)
    get_filename_component(folder ${packed} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    execute_process(COMMAND gzip -9 -n -c ${source} OUTPUT_FILE ${packed}
                    RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "gzip could not compress ${source}")
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
endfunction()

quorava_gzip(${PROJECT_SOURCE_DIR}/resources/man/quorava.1 ${quorava_packed}/man/quorava.1.gz)
quorava_gzip(${PROJECT_SOURCE_DIR}/resources/man/zh_CN/quorava.1
             ${quorava_packed}/man/zh_CN/quorava.1.gz)
install(FILES ${quorava_packed}/man/quorava.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${quorava_packed}/man/zh_CN/quorava.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/zh_CN/man1)

# The version has no Debian revision, so this is a native package: its changelog is
# changelog.gz. The copyright file is in Debian's machine-readable format.
configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/changelog.in
               ${CMAKE_CURRENT_BINARY_DIR}/debian/changelog @ONLY)
quorava_gzip(${CMAKE_CURRENT_BINARY_DIR}/debian/changelog ${quorava_packed}/changelog.gz)
install(FILES ${quorava_packed}/changelog.gz ${PROJECT_SOURCE_DIR}/cmake/debian/copyright
        DESTINATION ${quorava_doc_dir})
# The import dialog of an installed copy opens in the documents folder, which is no place
# for sample data: the sample list goes with the documentation.
install(FILES ${PROJECT_SOURCE_DIR}/resources/sample_names.txt DESTINATION ${quorava_doc_dir})

# The package holds the program for the prefix it was built for: that prefix's bin folder is
# where an installed copy knows itself to be (app/import_start_folder.h).
if(NOT CMAKE_INSTALL_PREFIX STREQUAL "/usr")
    message(STATUS "The Debian package installs into ${CMAKE_INSTALL_PREFIX}: configure with "
                   "-DCMAKE_INSTALL_PREFIX=/usr for one a distribution would take")
endif()
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorava)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Quorava")
set(CPACK_PACKAGE_CONTACT "${QUORAVA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUORAVA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "random name picker for the classroom")
# Lines of at most 80 columns; the Chinese line is the program's own description.
set(CPACK_PACKAGE_DESCRIPTION "\
Quorava picks one name or number at random from a list, made to be shown to a
class on a projector: random names flicker full screen for five seconds, then
the chosen one is revealed. A list is a plain-text file with one name per line,
in GBK, UTF-8 or UTF-16, or a class list as schools hand it out: an Excel, WPS
or LibreOffice spreadsheet (.xlsx, .xls, .ods), a CSV file or a Word table.
.
系统随机选取一个人名或者编号。")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_STRIP_FILES ON)
# The same package from the same commit, whatever the builder's umask: fixed permissions for
# the folders (the files' are fixed by install()); CPack takes the files' times from
# SOURCE_DATE_EPOCH (tools/build_package.sh sets it) and owns them by root.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})

# The xcb platform plugin and the JPEG and ICO image plugins that draw the pictures and the
# icon ship in libqt6gui6 on Debian 12; the names are shown in a CJK font, names in Uyghur,
# Hebrew and Vietnamese in DejaVu Sans (or Noto), emoji in colour, and Qt's own texts (the
# file dialog, the message box's button) in Chinese from Qt's translations. libzip and FreeXL,
# which read spreadsheets, and libseccomp, which confines the .xls reader, are found by
# dpkg-shlibdeps.
set(quorava_font_depends "fonts-wqy-microhei | fonts-noto-cjk, fonts-dejavu-core | fonts-noto-core, \
fonts-noto-color-emoji, qt6-translations-l10n")
find_program(QUORAVA_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(QUORAVA_DPKG_SHLIBDEPS)
    # Exact library versions from the built program.
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "${quorava_font_depends}")
else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS
        "libqt6widgets6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6core6 (>= 6.4), libzip4 (>= 1.7), libfreexl1 (>= 1.0.6), libseccomp2 (>= 2.5), ${quorava_font_depends}")
endif()

include(CPack)
