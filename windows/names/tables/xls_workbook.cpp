// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

// OLE2 compound files: BIFF workbooks (.xls) through FreeXL, and encrypted Office packages.

#include "windows/names/tables/cell_text.h"
#include "windows/names/tables/name_column.h"
#include "windows/names/tables/ole2_probe.h"
#include "windows/names/tables/table_reader.h"

#include <freexl.h>
#include <iconv.h>

#include <memory>
#include <optional>
#include <vector>

namespace quorava::tables {

namespace {

struct CloseWorkbook {
    void operator()(const void *handle) const { freexl_close(handle); }
};
using Workbook = std::unique_ptr<const void, CloseWorkbook>;

QString valueText(const FreeXL_CellValue &value)
{
    switch (value.type) {
    case FREEXL_CELL_INT:
        return QString::number(value.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return numberText(value.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return value.value.text_value ? QString::fromUtf8(value.value.text_value) : QString();
    default:
        return {};
    }
}

bool isObfuscated(const void *handle)
{
    unsigned int password = 0;
    // FreeXL says "plain" for a workbook without FILEPASS; what it says otherwise varies.
    return freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK &&
           password != FREEXL_BIFF_PLAIN;
}

struct SheetNames {
    Header header = Header::None;
    QStringList names;
};

// The names of the selected sheet.
SheetNames sheetNames(const void *handle)
{
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK)
        return {};
    NameColumnPicker picker;
    for (unsigned int row = 0; row < rows; ++row) {
        for (unsigned short column = 0; column < columns; ++column) {
            if (!picker.wants(row, column))
                continue;
            FreeXL_CellValue value;
            if (freexl_get_cell_value(handle, row, column, &value) != FREEXL_OK)
                continue;
            const QString text = cellText(valueText(value));
            if (!text.isEmpty())
                picker.addCell(row, column, text);
        }
    }
    QStringList names = picker.takeNames();
    return {picker.header(), std::move(names)};
}

} // namespace

void loadOle2Converters()
{
    // The code pages that FreeXL 1.0.6 converts from, each named as it asks iconv for it. The C
    // library loads a converter from a file of its own the first time it is asked for; kept
    // open (and reachable to the end: no leak), it is never unloaded, and FreeXL's later requests
    // for it are served from memory.
    static const auto *const loaded = [] {
        auto *converters = new std::vector<iconv_t>;
        for (const char *codePage :
             {"ASCII",  "CP437",  "CP720",  "CP737",  "CP775",  "CP850",    "CP852",
              "CP855",  "CP857",  "CP858",  "CP860",  "CP861",  "CP862",    "CP863",
              "CP864",  "CP865",  "CP866",  "CP869",  "CP874",  "CP932",    "CP936",
              "CP949",  "CP950",  "CP1250", "CP1251", "CP1252", "CP1253",   "CP1254",
              "CP1255", "CP1256", "CP1257", "CP1258", "CP1361", "MacRoman", "UTF-16LE"})
            converters->push_back(iconv_open("UTF-8", codePage));
        return converters;
    }();
    Q_UNUSED(loaded);
}

TableNames readOle2Table(QIODevice &file, const QByteArray &nativePath)
{
    if (!hasSoundDirectoryNames(file) || !hasSoundMiniStream(file))
        return {TableError::Unreadable, {}};
    const void *opened = nullptr;
    const int result = freexl_open(nativePath.constData(), &opened);
    Workbook workbook(opened);
    // FreeXL may fail without saying so, leaving no workbook.
    if (result != FREEXL_OK || !workbook) {
        if (isEncryptedOfficeFile(file))
            return {TableError::PasswordProtected, {}};
        return {TableError::Unreadable, {}};
    }
    if (isObfuscated(workbook.get()))
        return {TableError::PasswordProtected, {}};

    // FreeXL tells neither which sheet was active nor which are hidden. The sheet read is the
    // first with a names header, else the first with a numbers header, else the first with
    // any names.
    unsigned int sheets = 0;
    if (freexl_get_info(workbook.get(), FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK)
        return {TableError::Unreadable, {}};
    std::optional<SheetNames> numbers, other;
    for (unsigned int sheet = 0; sheet < sheets && sheet <= 0xFFFF; ++sheet) {
        if (freexl_select_active_worksheet(workbook.get(), static_cast<unsigned short>(sheet)) !=
            FREEXL_OK)
            continue;
        SheetNames found = sheetNames(workbook.get());
        if (found.names.isEmpty())
            continue;
        if (found.header == Header::Names)
            return {TableError::None, std::move(found.names)};
        std::optional<SheetNames> &slot = found.header == Header::Numbers ? numbers : other;
        if (!slot)
            slot = std::move(found);
    }
    if (numbers)
        return {TableError::None, std::move(numbers->names)};
    if (other)
        return {TableError::None, std::move(other->names)};
    return {};
}

} // namespace quorava::tables
