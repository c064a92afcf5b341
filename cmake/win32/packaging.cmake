# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Quorava developers

# What a Windows classroom gets: the portable copy (绿色版) as a zip for a USB stick, one for
# 64-bit and one for 32-bit Windows, and an installer for all users of a PC, made by the 64-bit
# build, which carries both programs (QUORAVA_WINDOWS_X86_PROGRAM names the 32-bit one). All
# hold the same stripped, single-file quorava.exe of their architecture.
#   cmake --build build/windows-x86 --target portable_zip
#   cmake --build build/windows --target portable_zip installer

# The shipped program carries no symbols: a third of its size.
target_link_options(quorava PRIVATE -s)

set(quorava_release_name quorava-${PROJECT_VERSION})
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(quorava_windows_architecture x64)
else()
    set(quorava_windows_architecture x86)
endif()
set(quorava_windows_texts ${CMAKE_CURRENT_BINARY_DIR}/windows_texts)
# Texts as Notepad opens them: CR LF line ends (the usage notes in UTF-8 with a byte-order mark,
# the sample list in GBK as it is committed).
configure_file(${PROJECT_SOURCE_DIR}/cmake/win32/usage_zh_CN.txt
               ${quorava_windows_texts}/使用说明.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${quorava_windows_texts}/LICENSE.txt
               @ONLY NEWLINE_STYLE CRLF)

# The shipped files are made the same from the same source, whoever builds them, wherever and
# whenever (cmake/source_date.cmake): each is copied into a folder of its own with fixed
# permissions and the source date as its time, and the zip lists them in a fixed order.
set(quorava_portable_dir ${CMAKE_CURRENT_BINARY_DIR}/portable)
find_program(QUORAVA_PYTHON python3 REQUIRED)
set(quorava_portable_zip
    ${PROJECT_BINARY_DIR}/${quorava_release_name}-windows-${quorava_windows_architecture}.zip)
set(quorava_shipped_files quorava.exe sample_names.txt 使用说明.txt LICENSE.txt)
add_custom_command(OUTPUT ${quorava_portable_zip}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${quorava_portable_dir}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${quorava_portable_dir}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:quorava>
            ${PROJECT_SOURCE_DIR}/resources/sample_names.txt
            ${quorava_windows_texts}/使用说明.txt ${quorava_windows_texts}/LICENSE.txt
            ${quorava_portable_dir}
    COMMAND ${CMAKE_COMMAND} -E chdir ${quorava_portable_dir} chmod 0644 ${quorava_shipped_files}
    COMMAND ${CMAKE_COMMAND} -E chdir ${quorava_portable_dir} chmod 0755 quorava.exe
    COMMAND ${CMAKE_COMMAND} -E chdir ${quorava_portable_dir}
            touch -d @${QUORAVA_SOURCE_DATE_EPOCH} ${quorava_shipped_files}
    COMMAND ${CMAKE_COMMAND} -E chdir ${quorava_portable_dir}
            ${QUORAVA_PYTHON} ${PROJECT_SOURCE_DIR}/tools/win32/make_zip.py ${quorava_portable_zip}
            ${QUORAVA_SOURCE_DATE_EPOCH} ${quorava_shipped_files}
    DEPENDS quorava ${PROJECT_SOURCE_DIR}/resources/sample_names.txt
            ${PROJECT_SOURCE_DIR}/tools/win32/make_zip.py
            ${quorava_windows_texts}/使用说明.txt ${quorava_windows_texts}/LICENSE.txt
    COMMENT "Packing the portable copy ${quorava_release_name}-windows-${quorava_windows_architecture}.zip"
    VERBATIM)
add_custom_target(portable_zip DEPENDS ${quorava_portable_zip})

# The installer: made by the 64-bit build, with the 32-bit program beside its own.
if(NOT quorava_windows_architecture STREQUAL "x64")
    return()
endif()
set(QUORAVA_WINDOWS_X86_PROGRAM "" CACHE FILEPATH
    "The 32-bit quorava.exe the installer carries beside the 64-bit one")
find_program(QUORAVA_MAKENSIS makensis)
if(NOT QUORAVA_WINDOWS_X86_PROGRAM)
    add_custom_target(installer
        COMMAND ${CMAKE_COMMAND} -E echo
                "The installer needs the 32-bit program: tools/build_windows.sh builds both."
        COMMAND ${CMAKE_COMMAND} -E false
        VERBATIM)
    return()
endif()
# quorava_add_installer(<target> <file> [makensis options...]): an installer made from
# cmake/win32/installer.nsi with the files of the portable copy and the 32-bit program.
function(quorava_add_installer target file)
    # The installer keeps each file's time: the same source date as in the zips.
    set(work ${CMAKE_CURRENT_BINARY_DIR}/${target}_files)
    get_filename_component(name ${file} NAME)
    get_filename_component(folder ${file} DIRECTORY)
    add_custom_command(OUTPUT ${file}
        COMMAND ${CMAKE_COMMAND} -E rm -rf ${work}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${work} ${folder}
        COMMAND ${CMAKE_COMMAND} -E copy ${QUORAVA_WINDOWS_X86_PROGRAM} ${work}/quorava-x86.exe
        COMMAND chmod 0755 ${work}/quorava-x86.exe
        COMMAND touch -d @${QUORAVA_SOURCE_DATE_EPOCH} ${work}/quorava-x86.exe
        COMMAND ${QUORAVA_MAKENSIS} -V2 -INPUTCHARSET UTF8
                -DVERSION=${PROJECT_VERSION}
                -DOUTFILE=${file}
                -DEXE64=${quorava_portable_dir}/quorava.exe
                -DEXE32=${work}/quorava-x86.exe
                -DSAMPLE=${quorava_portable_dir}/sample_names.txt
                -DLICENSE_FILE=${quorava_portable_dir}/LICENSE.txt
                -DUSAGE=${quorava_portable_dir}/使用说明.txt
                -DICON=${PROJECT_SOURCE_DIR}/resources/quorava.ico
                ${ARGN}
                ${PROJECT_SOURCE_DIR}/cmake/win32/installer.nsi
        DEPENDS ${quorava_portable_zip} ${QUORAVA_WINDOWS_X86_PROGRAM}
                ${PROJECT_SOURCE_DIR}/cmake/win32/installer.nsi
        COMMENT "Making the installer ${name}"
        VERBATIM)
    add_custom_target(${target} DEPENDS ${file})
endfunction()
quorava_add_installer(installer ${PROJECT_BINARY_DIR}/${quorava_release_name}-setup.exe)
# Never shipped: the test build of tools/win32/check_installer.sh, which runs after_check.exe from
# its own folder between its check for files in use and the first file it writes, and writes
# what it tells to installer_messages.txt there.
quorava_add_installer(test_installer
    ${PROJECT_BINARY_DIR}/test_installer/${quorava_release_name}-test-setup.exe -DTEST_BUILD)
