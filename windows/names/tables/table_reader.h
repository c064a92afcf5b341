// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

QT_BEGIN_NAMESPACE
class QIODevice;
QT_END_NAMESPACE

namespace quorava::tables {

// Why a table gave no names.
enum class TableError {
    None,
    Unreadable,        // damaged, cut short, or no table this program can read
    PasswordProtected, // an encrypted Office file or zip entry
    TooLargeUnpacked,  // a part would unpack past the limits below (a zip bomb)
};

// Limits on what one part of a zip file may unpack to: refused before it is inflated when
// its declared size says so, and while it is read when its actual size does.
inline constexpr qint64 kMaxUnpackedPartSize = 256LL << 20;
inline constexpr qint64 kRatioCheckedAbove = 1LL << 20;
inline constexpr qint64 kMaxCompressionRatio = 1000;

struct TableNames {
    TableError error = TableError::None;
    // The chosen column's non-empty cells (or a document's paragraphs), in order, each
    // trimmed and without line breaks.
    QStringList names;
};

enum class Container { None, Zip, Ole2 };

// What the first bytes of a file say it is: a zip archive, an OLE2 compound file, or neither.
Container sniffContainer(QByteArrayView head);
inline constexpr qsizetype kSniffBytes = 8;

// Names from a zip file: an Office Open XML workbook (.xlsx, .xlsm) or document (.docx), or an
// OpenDocument spreadsheet (.ods). `file` is open for reading and seekable; it is read from
// wherever it stands as if from its start.
TableNames readZipTable(QIODevice &file);

// Names from an OLE2 compound file: a BIFF8 workbook (.xls). `file` serves to look for an
// encrypted Office package; `nativePath` names the same file for the .xls library, which opens
// it by name.
TableNames readOle2Table(QIODevice &file, const QByteArray &nativePath);

// Loads every character-set converter that reading an .xls may ask for, once, and keeps them:
// after this, readOle2Table opens no file but the one that it reads.
void loadOle2Converters();

// Names from the text of a comma-separated file (RFC 4180 quoting).
TableNames readCsvTable(QStringView text);

} // namespace quorava::tables
