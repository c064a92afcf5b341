// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#pragma once

#include "windows/names/tables/table_reader.h"

#include <QString>

namespace quorava::tables {

class ZipPackage;

// The readers of each kind of file, behind readZipTable().

// An Office Open XML workbook whose main part is `workbookPart`: its chosen sheet's names.
TableNames readWorkbook(const ZipPackage &package, const QString &workbookPart);
// An Office Open XML document whose main part is `documentPart`: the names of its first table
// with a names header, else its paragraphs.
TableNames readDocument(const ZipPackage &package, const QString &documentPart);
// An OpenDocument spreadsheet: its chosen sheet's names.
TableNames readOpenDocumentSpreadsheet(const ZipPackage &package);

} // namespace quorava::tables
