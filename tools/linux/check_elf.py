#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Quorava developers

"""Checks that Linux programs need no more of a system than the portable build may.

usage: check_elf.py --arch x86_64|aarch64 PATH...

Each PATH is an ELF file, a folder (every ELF file in it), a tar archive (.tar, .tar.gz, ...)
or a Debian package (.deb); every executable and shared library in them must:
- be built for ARCH;
- need no glibc symbol version newer than GLIBC_2.28 (the newest a program may need on
  UOS 20 and deepin 20, which have Debian 10's glibc) and none of glibc's private ones;
- need no libstdc++ (GLIBCXX_, CXXABI_ versions): it is linked in;
- name only the system libraries of ALLOWED in its NEEDED entries (libdbus-1 is not among them:
  Qt opens it at run time, where there is one);
- ask for the architecture's usual program interpreter, and have no run path but $ORIGIN's.
Prints one line per ELF file and every fault; exits with 1 if there is a fault or no ELF file.
"""

import argparse
import io
import os
import re
import subprocess
import sys
import tarfile

from elftools.common.exceptions import ELFError
from elftools.elf.dynamic import DynamicSection
from elftools.elf.elffile import ELFFile
from elftools.elf.gnuversions import GNUVerNeedSection

GLIBC_CAP = (2, 28)

MACHINES = {"EM_X86_64": "x86_64", "EM_AARCH64": "aarch64"}
INTERPRETERS = {
    "x86_64": "/lib64/ld-linux-x86-64.so.2",
    "aarch64": "/lib/ld-linux-aarch64.so.1",
}

ALLOWED = [
    # glibc
    r"libc\.so\.6",
    r"libm\.so\.6",
    r"libpthread\.so\.0",
    r"libdl\.so\.2",
    r"librt\.so\.1",
    r"ld-linux[-\w.]*\.so\.\d+",
    # GCC's unwinder (libstdc++ itself is linked in)
    r"libgcc_s\.so\.1",
    # X11 and its keyboard handling
    r"libX11\.so\.6",
    r"libX11-xcb\.so\.1",
    r"libxcb\.so\.1",
    r"libxcb-[\w-]+\.so\.\d+",
    r"libxkbcommon\.so\.0",
    r"libxkbcommon-x11\.so\.0",
    # fonts as the desktop configures them
    r"libfontconfig\.so\.1",
    r"libfreetype\.so\.6",
]
ALLOWED_RE = re.compile("|".join(f"(?:{pattern})" for pattern in ALLOWED))
GLIBC_VERSION = re.compile(r"GLIBC_(\d+(?:\.\d+)+)$")


def version_text(version):
    return ".".join(str(part) for part in version)


def check_elf(name, data, arch):
    """Returns (summary, faults) for one ELF file, or None if it is no program or library."""
    try:
        elf = ELFFile(io.BytesIO(data))
    except ELFError as error:
        return name, [f"not a readable ELF file: {error}"]
    if elf["e_type"] not in ("ET_EXEC", "ET_DYN"):
        return None
    faults = []
    machine = MACHINES.get(elf["e_machine"], elf["e_machine"])
    if machine != arch:
        faults.append(f"built for {machine}, not {arch}")

    needed, run_paths = [], []
    for section in elf.iter_sections():
        if isinstance(section, DynamicSection):
            for tag in section.iter_tags():
                if tag.entry.d_tag == "DT_NEEDED":
                    needed.append(tag.needed)
                elif tag.entry.d_tag == "DT_RPATH":
                    run_paths += tag.rpath.split(":")
                elif tag.entry.d_tag == "DT_RUNPATH":
                    run_paths += tag.runpath.split(":")
    for library in needed:
        if not ALLOWED_RE.fullmatch(library):
            faults.append(f"needs {library}, which is not among the allowed system libraries")
    for path in run_paths:
        if not path.startswith("$ORIGIN"):
            faults.append(f"run path {path} names a folder of the build machine")

    newest = None
    for section in elf.iter_sections():
        if not isinstance(section, GNUVerNeedSection):
            continue
        for need, versions in section.iter_versions():
            for version in versions:
                match = GLIBC_VERSION.match(version.name)
                if match:
                    parsed = tuple(int(part) for part in match.group(1).split("."))
                    newest = max(newest or parsed, parsed)
                    if parsed > GLIBC_CAP:
                        faults.append(f"needs {version.name} (from {need.name})")
                elif version.name == "GLIBC_PRIVATE":
                    faults.append(f"needs glibc's private symbols (from {need.name})")
                elif version.name.startswith(("GLIBCXX_", "CXXABI_")):
                    faults.append(f"needs the system's libstdc++ ({version.name})")

    for segment in elf.iter_segments():
        if segment["p_type"] == "PT_INTERP":
            interpreter = segment.get_interp_name()
            expected = INTERPRETERS.get(arch)
            if interpreter != expected:
                faults.append(f"program interpreter {interpreter}, not {expected}")

    newest_text = f"GLIBC_{version_text(newest)}" if newest else "no glibc version"
    summary = f"{name}: {machine}, {newest_text}, needs {', '.join(needed) or 'nothing'}"
    return summary, faults


def members_of_tar(tar, label):
    for member in tar:
        if member.isfile():
            data = tar.extractfile(member).read(4)
            if data == b"\x7fELF":
                yield f"{label}:{member.name}", tar.extractfile(member).read()


def elf_files(path):
    """Yields (name, bytes) of every ELF file that PATH is or holds."""
    if os.path.isdir(path):
        for folder, _, files in sorted(os.walk(path)):
            for file in sorted(files):
                yield from elf_files(os.path.join(folder, file))
        return
    if os.path.islink(path) or not os.path.isfile(path):
        return
    with open(path, "rb") as f:
        head = f.read(8)
    if head[:4] == b"\x7fELF":
        with open(path, "rb") as f:
            yield path, f.read()
    elif head == b"!<arch>\n" and path.endswith(".deb"):
        contents = subprocess.run(
            ["dpkg-deb", "--fsys-tarfile", path], check=True, capture_output=True
        ).stdout
        with tarfile.open(fileobj=io.BytesIO(contents)) as tar:
            yield from members_of_tar(tar, path)
    elif tarfile.is_tarfile(path):
        with tarfile.open(path) as tar:
            yield from members_of_tar(tar, path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--arch", required=True, choices=sorted(INTERPRETERS))
    parser.add_argument("paths", nargs="+")
    args = parser.parse_args()

    checked = 0
    failed = 0
    for path in args.paths:
        if not os.path.exists(path):
            print(f"{path}: no such file or folder")
            failed += 1
            continue
        for name, data in elf_files(path):
            result = check_elf(name, data, args.arch)
            if result is None:
                continue
            summary, faults = result
            checked += 1
            print(summary)
            for fault in faults:
                print(f"  FAULT: {fault}")
            failed += bool(faults)
    if checked == 0:
        print("no ELF program or library found")
        sys.exit(1)
    print(f"{checked} ELF files checked, {failed} with faults")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
