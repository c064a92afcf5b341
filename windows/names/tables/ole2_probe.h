// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#pragma once

#include <QtGlobal>

QT_BEGIN_NAMESPACE
class QIODevice;
QT_END_NAMESPACE

namespace quorava::tables {

// Whether an OLE2 compound file is an encrypted Office file: it holds the "EncryptedPackage"
// stream of an encrypted Office Open XML file (what Office, WPS and LibreOffice save when a
// workbook or document has a password), or it is a BIFF8 workbook whose globals begin with a
// FILEPASS record (an encrypted .xls). Looks only at what stands at sector boundaries: directory
// entries (128-byte records) and the first records of a stream.
bool isEncryptedOfficeFile(QIODevice &file);

// Whether every entry of an OLE2 compound file's directory has a name of at most 32 UTF-16
// units, as the format allows. FreeXL 1.0.6 takes a longer stated length as it stands and reads
// past the entry (up to 64 KiB beyond its buffer): such a file is refused before FreeXL sees
// it. False too when the directory cannot be followed. Follows the directory's sector chain
// through the allocation table, and reads nothing else.
bool hasSoundDirectoryNames(QIODevice &file);

// Whether the mini stream, which holds a compound file's small streams, can be read to the
// length its root entry states, sector by sector through the allocation table. FreeXL 1.0.6
// loses the memory it took for the whole mini stream when it cannot (a sector past the end of
// the file, or past the allocation table): such a file is refused before FreeXL sees it.
bool hasSoundMiniStream(QIODevice &file);

} // namespace quorava::tables
