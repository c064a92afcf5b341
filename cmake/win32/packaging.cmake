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

set(quorava_portable_dir ${CMAKE_CURRENT_BINARY_DIR}/portable)
set(quorava_portable_zip
    ${PROJECT_BINARY_DIR}/${quorava_release_name}-windows-${quorava_windows_architecture}.zip)
add_custom_command(OUTPUT ${quorava_portable_zip}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${quorava_portable_dir}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${quorava_portable_dir}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:quorava>
            ${PROJECT_SOURCE_DIR}/resources/sample_names.txt
            ${quorava_windows_texts}/使用说明.txt ${quorava_windows_texts}/LICENSE.txt
            ${quorava_portable_dir}
    # The zip stores the names in UTF-8 and says so, which Windows' own unzipping reads.
    COMMAND ${CMAKE_COMMAND} -E chdir ${quorava_portable_dir}
            ${CMAKE_COMMAND} -E tar cf ${quorava_portable_zip} --format=zip
            "--mtime=2026-01-01 00:00:00 UTC"
            quorava.exe sample_names.txt 使用说明.txt LICENSE.txt
    DEPENDS quorava ${PROJECT_SOURCE_DIR}/resources/sample_names.txt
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
set(quorava_installer ${PROJECT_BINARY_DIR}/${quorava_release_name}-setup.exe)
add_custom_command(OUTPUT ${quorava_installer}
    COMMAND ${QUORAVA_MAKENSIS} -V2 -INPUTCHARSET UTF8
            -DVERSION=${PROJECT_VERSION}
            -DOUTFILE=${quorava_installer}
            -DEXE64=$<TARGET_FILE:quorava>
            -DEXE32=${QUORAVA_WINDOWS_X86_PROGRAM}
            -DSAMPLE=${PROJECT_SOURCE_DIR}/resources/sample_names.txt
            -DLICENSE_FILE=${quorava_windows_texts}/LICENSE.txt
            -DUSAGE=${quorava_windows_texts}/使用说明.txt
            -DICON=${PROJECT_SOURCE_DIR}/resources/quorava.ico
            ${PROJECT_SOURCE_DIR}/cmake/win32/installer.nsi
    DEPENDS quorava ${QUORAVA_WINDOWS_X86_PROGRAM} ${PROJECT_SOURCE_DIR}/cmake/win32/installer.nsi
            ${PROJECT_SOURCE_DIR}/resources/sample_names.txt
            ${quorava_windows_texts}/使用说明.txt ${quorava_windows_texts}/LICENSE.txt
    COMMENT "Making the installer ${quorava_release_name}-setup.exe"
    VERBATIM)
add_custom_target(installer DEPENDS ${quorava_installer})
