# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Quorava developers

"""Packs files into a zip that is the same whoever makes it, wherever and whenever.

    python3 make_zip.py OUT.zip SOURCE_DATE_EPOCH FILE...

The entries come in the order given, under their base names (in UTF-8, flagged as such, which
Windows' own unzipping reads), with the time SOURCE_DATE_EPOCH and fixed permissions (.exe
0755, the rest 0644), and with no extra field: none of the file system's own times (a file's
change time cannot be set) and nothing of the builder's.
"""
import os
import sys
import time
import zipfile


def main():
    out, epoch, files = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
    # The zip format counts from 1980.
    stamp = time.gmtime(max(epoch, 315532800))[:6]
    with zipfile.ZipFile(out + ".part", "w") as archive:
        for path in files:
            entry = zipfile.ZipInfo(os.path.basename(path), date_time=stamp)
            entry.compress_type = zipfile.ZIP_DEFLATED
            entry.create_system = 3  # Unix, so that the permissions below are read
            mode = 0o755 if path.endswith(".exe") else 0o644
            entry.external_attr = (0o100000 | mode) << 16
            with open(path, "rb") as source:
                archive.writestr(entry, source.read(), compresslevel=9)
    os.replace(out + ".part", out)


if __name__ == "__main__":
    main()
