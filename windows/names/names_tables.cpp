// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#include "names_tables.h"

#include "windows/names/sandbox/sandbox.h"
#include "windows/names/tables/table_reader.h"

#include <QDataStream>
#include <QFile>
#include <QIODevice>
#include <QProcess>

#include <cstdio>
#include <utility>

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

QString &xlsReaderProgram()
{
    static QString program;
    return program;
}

// The reader's answer: the error and the names, as a stream of Qt's data types, in Base64 so
// that no system's text mode on standard output can alter it.
QByteArray xlsReaderAnswer(const tables::TableNames &table)
{
    QByteArray answer;
    QDataStream stream(&answer, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_6_4);
    stream << qint32(table.error) << table.names;
    return answer.toBase64();
}

tables::TableNames fromXlsReaderAnswer(const QByteArray &base64)
{
    const tables::TableNames garbled{tables::TableError::Unreadable, {}};
    const auto decoded =
        QByteArray::fromBase64Encoding(base64.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return garbled;
    QDataStream stream(*decoded);
    stream.setVersion(QDataStream::Qt_6_4);
    qint32 error = 0;
    QStringList names;
    stream >> error >> names;
    if (stream.status() != QDataStream::Ok || !stream.atEnd() ||
        error < qint32(tables::TableError::None) ||
        error > qint32(tables::TableError::TooLargeUnpacked))
        return garbled;
    const auto tableError = tables::TableError(error);
    if (tableError != tables::TableError::None && !names.isEmpty())
        return garbled;
    return {tableError, std::move(names)};
}

// What a reader may use: far more than any class list needs, and never more time than it is
// waited for.
constexpr sandbox::Limits kXlsReaderLimits{1LL << 30, kXlsReaderTimeoutMs / 1000 + 1};

tables::TableNames readOle2InReader(const QString &path)
{
    const tables::TableNames failed{tables::TableError::Unreadable, {}};
    QProcess reader;
    reader.setProgram(xlsReaderProgram());
    reader.setArguments({QString::fromLatin1(kXlsReaderSwitch), path});
    reader.setStandardInputFile(QProcess::nullDevice());
    reader.setStandardErrorFile(QProcess::nullDevice());
    sandbox::startConfined(reader, kXlsReaderLimits);
    if (!reader.waitForFinished(kXlsReaderTimeoutMs)) {
        reader.kill();
        reader.waitForFinished(kXlsReaderTimeoutMs);
        return failed;
    }
    if (reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0)
        return failed;
    return fromXlsReaderAnswer(reader.readAllStandardOutput());
}

} // namespace

void setXlsReaderProgram(const QString &program)
{
    xlsReaderProgram() = program;
}

int serveXlsReading(const QString &path)
{
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        return 1;
    tables::TableNames table{tables::TableError::Unreadable, {}};
    NamesFileStream file(path);
    if (file.error() == NamesFileError::None) {
        const QByteArray nativePath = file.nativePath();
        tables::loadOle2Converters();
        // From here on, whatever the file holds can do nothing but give names. Should the
        // system refuse, the file is read all the same: a crash still costs only this process.
        sandbox::confineToReading(nativePath, kXlsReaderLimits);
        NamesFileDevice device(file);
        table = tables::readOle2Table(device, nativePath);
    }
    const QByteArray answer = xlsReaderAnswer(table);
    return out.write(answer) == answer.size() && out.flush() ? 0 : 1;
}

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
    tables::TableNames table;
    if (container != tables::Container::Ole2)
        table = tables::readZipTable(device);
    else if (!xlsReaderProgram().isEmpty())
        table = readOle2InReader(file.path());
    else
        table = tables::readOle2Table(device, file.nativePath());
    LoadedNames loaded = fromTable(std::move(table));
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
