// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

// Puts the installer, under Wine, where a classroom PC can put it (tools/win32/check_installer.sh
// builds it with MinGW-w64 and runs it):
//   NAME.exe [FILE]
// holds FILE open, if given, as an antivirus scanner may: for reading, shared with nobody; then
// creates NAME.reached beside itself and waits until NAME.continue appears there, and ends.
// As after_check.exe beside the test build of the installer, which runs it once its check found
// nothing in use, it holds the installer there while the test starts Quorava.
#include <windows.h>

#include <wchar.h>

int wmain(int argc, wchar_t **argv)
{
    HANDLE held = INVALID_HANDLE_VALUE;
    if (argc > 1) {
        held = CreateFileW(argv[1], GENERIC_READ, 0, NULL, OPEN_EXISTING, 0, NULL);
        if (held == INVALID_HANDLE_VALUE)
            return 2;
    }
    wchar_t reached[MAX_PATH + 16];
    wchar_t proceed[MAX_PATH + 16];
    const DWORD length = GetModuleFileNameW(NULL, reached, MAX_PATH);
    if (length == 0 || length >= MAX_PATH || length < 4)
        return 2;
    reached[length - 4] = L'\0'; // without ".exe"
    wcscpy(proceed, reached);
    wcscat(reached, L".reached");
    wcscat(proceed, L".continue");
    const HANDLE signal = CreateFileW(reached, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    if (signal == INVALID_HANDLE_VALUE)
        return 2;
    CloseHandle(signal);
    while (GetFileAttributesW(proceed) == INVALID_FILE_ATTRIBUTES)
        Sleep(50);
    if (held != INVALID_HANDLE_VALUE)
        CloseHandle(held);
    return 0;
}
