#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Quorava developers

"""Checks what each given Windows program imports:
- that Windows 7 SP1's loader starts it: it imports no DLL that a plain Windows 7 SP1 (without
  the Platform Update or the Universal C Runtime) lacks, no function that came after Windows 7
  (from the table of functions and the first Windows that has them), and asks for subsystem
  version 6.1 (Windows 7) at most;
- that a 64-bit program takes longjmp from the program's own plain jump, not from msvcrt.dll,
  whose longjmp unwinds the stack (compat/windows/plain_longjmp.cpp).
A program may be a .exe, or a .zip whose .exe files are checked.

    check_windows_imports.py FUNCTIONS_TSV PROGRAM_OR_ZIP...

Prints what each imports that Windows 7 lacks; exits 1 if any does.
"""

import io
import struct
import sys
import zipfile

# Every DLL here is part of a plain Windows 7 SP1 installation, 32 and 64 bit.
WINDOWS7_DLLS = {
    "advapi32.dll", "authz.dll", "comctl32.dll", "comdlg32.dll", "crypt32.dll", "d3d9.dll",
    "d3d11.dll", "dwmapi.dll", "dwrite.dll", "dxgi.dll", "gdi32.dll", "imm32.dll",
    "iphlpapi.dll", "kernel32.dll", "mpr.dll", "msvcrt.dll", "netapi32.dll", "ntdll.dll",
    "ole32.dll", "oleacc.dll", "oleaut32.dll", "secur32.dll", "setupapi.dll", "shell32.dll",
    "shlwapi.dll", "uiautomationcore.dll", "user32.dll", "userenv.dll", "uxtheme.dll",
    "version.dll", "winmm.dll", "winspool.drv", "ws2_32.dll", "wtsapi32.dll",
}
WINDOWS7_VERSION = (6, 1)


class PeFile:
    def __init__(self, data):
        self.data = data
        if data[:2] != b"MZ":
            raise ValueError("not a Windows program")
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            raise ValueError("not a PE file")
        sections, optional_size = struct.unpack_from("<2xH12xH", data, pe + 4)
        optional = pe + 24
        magic = struct.unpack_from("<H", data, optional)[0]
        self.is64 = magic == 0x20B
        self.os_version = struct.unpack_from("<HH", data, optional + 40)
        self.subsystem_version = struct.unpack_from("<HH", data, optional + 48)
        directories = optional + (112 if self.is64 else 96)
        self.directory = [struct.unpack_from("<II", data, directories + 8 * i)
                          for i in range(16)]
        table = optional + optional_size
        self.sections = [struct.unpack_from("<8xIIII", data, table + 40 * i)
                         for i in range(sections)]

    def offset(self, rva):
        for virtual_size, address, raw_size, raw_pointer in self.sections:
            if address <= rva < address + max(virtual_size, raw_size):
                return raw_pointer + rva - address
        raise ValueError(f"address {rva:#x} is in no section")

    def string(self, rva):
        start = self.offset(rva)
        return self.data[start:self.data.index(b"\0", start)].decode("ascii")

    def _names(self, thunks_rva):
        names = []
        size = 8 if self.is64 else 4
        ordinal_flag = 1 << (63 if self.is64 else 31)
        position = self.offset(thunks_rva)
        while True:
            thunk = struct.unpack_from("<Q" if self.is64 else "<I", self.data, position)[0]
            if thunk == 0:
                return names
            names.append(f"#{thunk & 0xFFFF}" if thunk & ordinal_flag
                         else self.string((thunk & 0x7FFFFFFF) + 2))
            position += size

    def imports(self):
        """{dll: [function...]}, the ordinary imports and the delay-loaded ones."""
        found = {}
        rva = self.directory[1][0]
        while rva:
            lookup, _, _, name, first_thunk = struct.unpack_from("<IIIII", self.data,
                                                                 self.offset(rva))
            if name == 0:
                break
            found.setdefault(self.string(name).lower(), []).extend(
                self._names(lookup or first_thunk))
            rva += 20
        rva = self.directory[13][0]
        while rva:
            fields = struct.unpack_from("<IIIIIIII", self.data, self.offset(rva))
            if fields[1] == 0:
                break
            found.setdefault(self.string(fields[1]).lower(), []).extend(self._names(fields[4]))
            rva += 32
        return found


def newer_functions(table):
    """{function: (dll, first Windows)}. Looked up by the function's name alone: each is listed
    once, and a newer function is as missing from Windows 7 whichever DLL exports it (the
    table names kernelbase.dll for functions that kernel32.dll exports too)."""
    newer = {}
    with open(table, encoding="utf-8") as lines:
        for line in lines:
            if line.startswith("#") or not line.strip():
                continue
            function, dll, windows = line.rstrip("\n").split("\t")
            newer[function] = (dll, windows)
    return newer


def programs(path):
    if path.lower().endswith(".zip"):
        with zipfile.ZipFile(path) as archive:
            for member in archive.namelist():
                if member.lower().endswith(".exe"):
                    yield f"{path}:{member}", archive.read(member)
    else:
        with open(path, "rb") as program:
            yield path, program.read()


def faults_of(program, newer):
    faults = []
    for version, what in ((program.subsystem_version, "subsystem"),
                          (program.os_version, "operating system")):
        if tuple(version) > WINDOWS7_VERSION:
            faults.append(f"asks for {what} version {version[0]}.{version[1]}, "
                          f"Windows 7 is 6.1")
    for dll, functions in sorted(program.imports().items()):
        if dll not in WINDOWS7_DLLS:
            faults.append(f"imports {dll}, which Windows 7 lacks: {', '.join(functions)}")
            continue
        for function in functions:
            if function in newer:
                faults.append(f"imports {function} from {dll}, which came with "
                              f"{newer[function][1]}")
            if program.is64 and dll == "msvcrt.dll" and function == "longjmp":
                faults.append("imports longjmp from msvcrt.dll, whose jumps unwind the stack")
    return faults


def main(arguments):
    if len(arguments) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    newer = newer_functions(arguments[1])
    failed = False
    for path in arguments[2:]:
        for name, data in programs(path):
            program = PeFile(data)
            faults = faults_of(program, newer)
            bits = "64" if program.is64 else "32"
            if faults:
                failed = True
                print(f"{name} ({bits}-bit) does not start on Windows 7 SP1, or jumps unsafely:")
                for fault in faults:
                    print(f"  {fault}")
            else:
                dlls = len(program.imports())
                print(f"{name} ({bits}-bit): starts on Windows 7 SP1 "
                      f"(subsystem {program.subsystem_version[0]}."
                      f"{program.subsystem_version[1]}, {dlls} system DLLs, no newer function)")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
