// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#include "names_tables.h"

#include "windows/names/tables/table_reader.h"

#include <QIODevice>

using namespace Qt::Literals::StringLiterals;

namespace quorava {

namespace {

// The names file as a device that the table readers can seek in.
class NamesFileDevice : public QIODevice {
public:
    explicit NamesFileDevice(NamesFileStream &file) : m_file(file)
    {
        QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return false; }
    qint64 size() const override { return m_file.size(); }
    bool seek(qint64 position) override
    {
        return position <= m_file.size() && m_file.seek(position) && QIODevice::seek(position);
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        return m_file.read(data, qsizetype(std::min<qint64>(maxSize, 1 << 30)));
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    NamesFileStream &m_file;
};

NamesFileError namesFileError(tables::TableError error)
{
    switch (error) {
    case tables::TableError::None:
        return NamesFileError::None;
    case tables::TableError::Unreadable:
        return NamesFileError::Damaged;
    case tables::TableError::PasswordProtected:
        return NamesFileError::PasswordProtected;
    case tables::TableError::TooLargeUnpacked:
        return NamesFileError::TooLargeUnpacked;
    }
    return NamesFileError::Damaged;
}

// The names as one text, a line each, and the list of them over it.
LoadedNames fromTable(tables::TableNames table)
{
    LoadedNames loaded;
    loaded.error = namesFileError(table.error);
    if (loaded.error != NamesFileError::None)
        return loaded;
    loaded.text = table.names.join(u'\n');
    loaded.names = NameList(loaded.text);
    loaded.names.reserve(table.names.size());
    qsizetype offset = 0;
    for (const QString &name : std::as_const(table.names)) {
        loaded.names.append(offset, name.size());
        offset += name.size() + 1;
    }
    return loaded;
}

} // namespace

NamesFileKind namesFileKind(NamesFileStream &file, const QString &path)
{
    char head[tables::kSniffBytes];
    const qsizetype got = file.read(head, sizeof head);
    file.rewind();
    if (got > 0 && tables::sniffContainer(QByteArrayView(head, got)) != tables::Container::None)
        return NamesFileKind::Table;
    if (path.endsWith(u".csv"_s, Qt::CaseInsensitive))
        return NamesFileKind::Csv;
    return NamesFileKind::Text;
}

LoadedNames loadTableNames(NamesFileStream &file)
{
    char head[tables::kSniffBytes];
    const qsizetype got = file.read(head, sizeof head);
    if (got < 0 || !file.rewind()) {
        LoadedNames failed;
        failed.error = file.error();
        return failed;
    }
    NamesFileDevice device(file);
    const tables::Container container = tables::sniffContainer(QByteArrayView(head, got));
    LoadedNames loaded = fromTable(container == tables::Container::Ole2
                                       ? tables::readOle2Table(device, file.nativePath())
                                       : tables::readZipTable(device));
    // A failed read of the file itself says so, rather than blaming its content.
    if (file.error() != NamesFileError::None)
        loaded = LoadedNames{file.error(), {}, {}};
    return loaded;
}

LoadedNames csvNames(const QString &text)
{
    return fromTable(tables::readCsvTable(text));
}

} // namespace quorava
