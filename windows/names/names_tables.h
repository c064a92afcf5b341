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

// .xls files are read by FreeXL, a C library that damaged files have been seen to crash (reading
// and freeing memory that is not its own). Once a reader program is set, each .xls is read in a
// process of its own that runs that program with kXlsReaderSwitch and the file's path, and that
// may do nothing but read that file and answer (windows/names/sandbox): a crash, a hang past
// kXlsReaderTimeoutMs, a garbled answer or the end of the reader by its confinement is a damaged
// file here, never the end of the program. Until then .xls files are read in this process.
inline constexpr char kXlsReaderSwitch[] = "--quorava-read-xls";
inline constexpr int kXlsReaderTimeoutMs = 5000;
void setXlsReaderProgram(const QString &program);

// The reader's side: opens the .xls file at `path`, confines this process to reading it, reads
// it and writes what it found to standard output for the program that started it. Returns the
// exit status.
int serveXlsReading(const QString &path);

} // namespace quorava
