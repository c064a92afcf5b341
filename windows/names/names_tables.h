// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#pragma once

#include "windows/names/names_file.h"
#include "windows/names/names_text.h"

#include <QString>

namespace quorava {

// How a names file is read: as text, as comma-separated values, or as a spreadsheet or
// document (told by its content: a zip archive or an OLE2 compound file).
enum class NamesFileKind { Text, Csv, Table };

// Looks at the first bytes of `file` and its name; leaves `file` at its first byte.
NamesFileKind namesFileKind(NamesFileStream &file, const QString &path);

// The names of a spreadsheet or document in `file`, as one text and its names.
LoadedNames loadTableNames(NamesFileStream &file);

// The names of comma-separated values, from the file's decoded text.
LoadedNames csvNames(const QString &text);

} // namespace quorava
