// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

// libFuzzer target: any bytes, read as a class list the way the import reads a file: a zip
// archive (.xlsx, .docx, .ods), or else comma-separated text. Whatever the bytes, no crash, no
// hang, and every name is shown text: non-empty, trimmed, on one line. An OLE2 compound file
// (.xls) goes through the program's own checks of its structure only: FreeXL, which reads it,
// runs in a process of its own, where a fault of FreeXL's costs nothing but that file.
#include "windows/names/names_text.h"
#include "windows/names/tables/ole2_probe.h"
#include "windows/names/tables/table_reader.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void check(bool ok, const char *what, const QString &name = {})
{
    if (ok)
        return;
    std::fprintf(stderr, "tables: %s %s\n", what, qPrintable(name));
    std::fflush(stderr);
    std::abort();
}

void checkNames(const quorava::tables::TableNames &table)
{
    if (table.error != quorava::tables::TableError::None)
        check(table.names.isEmpty(), "names with an error");
    for (const QString &name : table.names) {
        check(!name.isEmpty(), "empty name");
        check(name == name.trimmed(), "name not trimmed", name);
        check(!name.contains(u'\n') && !name.contains(u'\r'), "name holds a line end", name);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    switch (quorava::tables::sniffContainer(bytes.first(std::min<qsizetype>(bytes.size(), 8)))) {
    case quorava::tables::Container::Zip:
        checkNames(quorava::tables::readZipTable(buffer));
        break;
    case quorava::tables::Container::Ole2:
        quorava::tables::hasSoundDirectoryNames(buffer);
        quorava::tables::hasSoundMiniStream(buffer);
        quorava::tables::isEncryptedOfficeFile(buffer);
        break;
    case quorava::tables::Container::None:
        checkNames(quorava::tables::readCsvTable(quorava::decodeNamesText(bytes)));
        break;
    }
    return 0;
}
