// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

// libFuzzer target: any bytes, read as a class list the way the import reads a file: a zip
// archive (.xlsx, .docx, .ods), an OLE2 compound file (.xls, through FreeXL, which opens files
// by name: the bytes are handed to it as an in-memory file), or else comma-separated text.
// Whatever the bytes, no crash, no hang, and every name is shown text: non-empty, trimmed,
// on one line.
#include "windows/names/names_text.h"
#include "windows/names/tables/table_reader.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <sys/mman.h>
#include <unistd.h>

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

quorava::tables::TableNames readOle2(const QByteArray &bytes, QBuffer &buffer)
{
    const int fd = ::memfd_create("fuzz.xls", MFD_CLOEXEC);
    check(fd >= 0, "no in-memory file");
    const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    check(written, "in-memory file not written");
    const QByteArray path = "/proc/self/fd/" + QByteArray::number(fd);
    quorava::tables::TableNames table = quorava::tables::readOle2Table(buffer, path);
    ::close(fd);
    return table;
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
        checkNames(readOle2(bytes, buffer));
        break;
    case quorava::tables::Container::None:
        checkNames(quorava::tables::readCsvTable(quorava::decodeNamesText(bytes)));
        break;
    }
    return 0;
}
