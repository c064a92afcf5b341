// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#pragma once

#include <QtGlobal>

QT_BEGIN_NAMESPACE
class QIODevice;
QT_END_NAMESPACE

namespace quorava::tables {

// Whether an OLE2 compound file holds the "EncryptedPackage" stream of an encrypted Office
// Open XML file (what Office and WPS save when a workbook or document has a password). Looks
// only at directory entries: 128-byte records on 128-byte boundaries after the header.
bool holdsEncryptedPackage(QIODevice &file);

} // namespace quorava::tables
