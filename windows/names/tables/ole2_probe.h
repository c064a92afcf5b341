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

} // namespace quorava::tables
