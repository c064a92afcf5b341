#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Quorava developers

"""Caps the glibc symbol versions that a link against a sysroot can bind.

usage: cap_glibc.py CAP LIBRARY...   (CAP like 2.28)

glibc keeps every older version of a symbol whose behaviour changed (exp@GLIBC_2.2.5 beside
exp@@GLIBC_2.29), and the linker binds a program's reference to the default one, marked '@@',
which is the newest. In each shared library given whose symbols carry GLIBC_ versions, this
makes the newest version not above CAP the default instead, and hides every version above it
(sets the "hidden" bit of the symbol's entry in .gnu.version, in place). A program linked against
the libraries then needs no glibc newer than CAP; a call to a function that only newer glibcs
have fails to link. References that other libraries make to a hidden version still resolve,
so the sysroot's own libraries still link.
"""

import re
import struct
import sys

from elftools.elf.elffile import ELFFile

HIDDEN = 0x8000
VERSION = re.compile(r"GLIBC_(\d+(?:\.\d+)+)$")


def parse_version(name):
    match = VERSION.match(name)
    return tuple(int(part) for part in match.group(1).split(".")) if match else None


def cap_library(path, cap):
    """Rewrites one library; returns how many version entries it changed."""
    with open(path, "rb") as f:
        elf = ELFFile(f)
        dynsym = elf.get_section_by_name(".dynsym")
        versym = elf.get_section_by_name(".gnu.version")
        verdef = elf.get_section_by_name(".gnu.version_d")
        if dynsym is None or versym is None or verdef is None:
            return 0
        version_of_index = {}
        for definition, names in verdef.iter_versions():
            version_of_index[definition["vd_ndx"]] = parse_version(next(names).name)
        if not any(version_of_index.values()):
            return 0
        endian = "<" if elf.little_endian else ">"
        offset = versym["sh_offset"]
        data = bytearray(open(path, "rb").read())

        # Every GLIBC_ version of every defined symbol: name -> [(version, symbol index)].
        versions = {}
        for index, symbol in enumerate(dynsym.iter_symbols()):
            if symbol["st_shndx"] == "SHN_UNDEF":
                continue
            (entry,) = struct.unpack_from(endian + "H", data, offset + 2 * index)
            version = version_of_index.get(entry & ~HIDDEN)
            if version is not None:
                versions.setdefault(symbol.name, []).append((version, index))

    changed = 0
    for entries in versions.values():
        allowed = [entry for entry in entries if entry[0] <= cap]
        new_default = max(allowed)[1] if allowed else None
        for version, index in entries:
            at = offset + 2 * index
            (entry,) = struct.unpack_from(endian + "H", data, at)
            wanted = entry & ~HIDDEN if index == new_default else entry | HIDDEN
            if wanted != entry:
                struct.pack_into(endian + "H", data, at, wanted)
                changed += 1
    if changed:
        with open(path, "wb") as f:
            f.write(data)
    return changed


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    cap = parse_version("GLIBC_" + sys.argv[1])
    for path in sys.argv[2:]:
        changed = cap_library(path, cap)
        if changed:
            print(f"{path}: {changed} symbol versions capped at GLIBC_{sys.argv[1]}")


if __name__ == "__main__":
    main()
