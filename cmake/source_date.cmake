# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Quorava developers

# The time that every time stamp in a shipped file takes: SOURCE_DATE_EPOCH as the build scripts
# set it (tools/source_date_epoch.sh), else the last commit's time, else the time of
# configuring. QUORAVA_SOURCE_DATE_EPOCH holds it in seconds, QUORAVA_SOURCE_DATE as
# "YYYY-MM-DD hh:mm:ss UTC".
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(QUORAVA_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
    execute_process(COMMAND git log -1 --format=%ct WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                    OUTPUT_VARIABLE QUORAVA_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                    ERROR_QUIET RESULT_VARIABLE no_git)
    if(no_git OR NOT QUORAVA_SOURCE_DATE_EPOCH)
        string(TIMESTAMP QUORAVA_SOURCE_DATE_EPOCH "%s" UTC)
    endif()
endif()
if(NOT QUORAVA_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH is not a number of seconds: ${QUORAVA_SOURCE_DATE_EPOCH}")
endif()
# string(TIMESTAMP) takes the time from SOURCE_DATE_EPOCH when it is set.
set(quorava_saved_epoch "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} ${QUORAVA_SOURCE_DATE_EPOCH})
string(TIMESTAMP QUORAVA_SOURCE_DATE "%Y-%m-%d %H:%M:%S UTC" UTC)
if(quorava_saved_epoch STREQUAL "")
    unset(ENV{SOURCE_DATE_EPOCH})
else()
    set(ENV{SOURCE_DATE_EPOCH} "${quorava_saved_epoch}")
endif()
