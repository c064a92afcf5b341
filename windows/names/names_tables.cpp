// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#include "names_tables.h"

#include "windows/names/sandbox/sandbox.h"
#include "windows/names/tables/table_reader.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QFile>
#include <QIODevice>
#include <QProcess>

#include <algorithm>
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

// The reader's answer: a status and the names, as a stream of Qt's data types, in Base64 so that
// no system's text mode on standard output can alter it. The status is a tables::TableError, or
// kReaderNotConfined: the reader could not confine itself, and so read nothing.
constexpr qint32 kReaderNotConfined = -1;

QByteArray xlsReaderAnswer(qint32 status, const QStringList &names)
{
    QByteArray answer;
    QDataStream stream(&answer, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_6_4);
    stream << status << names;
    return answer.toBase64();
}

LoadedNames fromXlsReaderAnswer(const QByteArray &base64)
{
    const LoadedNames garbled{NamesFileError::Damaged, {}, {}};
    const auto decoded =
        QByteArray::fromBase64Encoding(base64.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return garbled;
    QDataStream stream(*decoded);
    stream.setVersion(QDataStream::Qt_6_4);
    qint32 status = 0;
    QStringList names;
    stream >> status >> names;
    if (stream.status() != QDataStream::Ok || !stream.atEnd())
        return garbled;
    if (status == kReaderNotConfined && names.isEmpty())
        return LoadedNames{NamesFileError::NoSafeReader, {}, {}};
    if (status < qint32(tables::TableError::None) ||
        status > qint32(tables::TableError::TooLargeUnpacked))
        return garbled;
    const auto tableError = tables::TableError(status);
    if (tableError != tables::TableError::None && !names.isEmpty())
        return garbled;
    return fromTable({tableError, std::move(names)});
}

// What a reader may use: far more than any class list needs, and never more time than it is
// waited for.
constexpr sandbox::Limits kXlsReaderLimits{1LL << 30, kXlsReaderTimeoutMs / 1000 + 1};

// The most a reader may answer. A class list's names, as the answer carries them, take no more
// than a few times the bytes that hold them in the workbook; a reader that writes on and on is a
// damaged file, not a reason to fill this program's memory.
constexpr qint64 kXlsAnswerBytesPerFileByte = 8;
constexpr qint64 kXlsAnswerSlackBytes = 1 << 20;
constexpr qint64 kXlsAnswerMostBytes = 256 << 20;

LoadedNames readOle2InReader(NamesFileStream &file)
{
    const LoadedNames failed{NamesFileError::Damaged, {}, {}};
    QProcess reader;
    reader.setProgram(xlsReaderProgram());
    reader.setArguments({QString::fromLatin1(kXlsReaderSwitch)});
    reader.setStandardInputFile(QProcess::nullDevice());
    reader.setStandardErrorFile(QProcess::nullDevice());
    sandbox::startConfined(reader, kXlsReaderLimits, file.nativeFile());
    // Nothing more is taken in from a reader given up on, while it takes its time to end.
    const auto end = [&reader] {
        reader.closeReadChannel(QProcess::StandardOutput);
        reader.kill();
        reader.waitForFinished(kXlsReaderTimeoutMs);
    };

    const qint64 most = std::min(file.size() * kXlsAnswerBytesPerFileByte + kXlsAnswerSlackBytes,
                                 kXlsAnswerMostBytes);
    const QDeadlineTimer deadline(kXlsReaderTimeoutMs);
    QByteArray answer;
    for (;;) {
        answer += reader.readAllStandardOutput();
        if (answer.size() > most) {
            end();
            return failed;
        }
        if (reader.state() == QProcess::NotRunning)
            break;
        // Returns at each piece of the answer (a pipe's worth at most), at the end of the reader,
        // or at the deadline.
        if (!reader.waitForReadyRead(int(deadline.remainingTime())) &&
            reader.state() != QProcess::NotRunning) {
            end();
            return failed;
        }
    }
    if (reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0)
        return failed;
    return fromXlsReaderAnswer(answer);
}

} // namespace

void setXlsReaderProgram(const QString &program)
{
    xlsReaderProgram() = program;
}

int serveXlsReading(const QString &fileArgument)
{
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        return 1;
    const auto answer = [&out](qint32 status, const QStringList &names) {
        const QByteArray bytes = xlsReaderAnswer(status, names);
        return out.write(bytes) == bytes.size() && out.flush() ? 0 : 1;
    };
    const sandbox::NativeFile granted = sandbox::grantedFile(fileArgument);
    if (granted == sandbox::kNoFile)
        return answer(qint32(tables::TableError::Unreadable), {});
    NamesFileStream file(NamesFileStream::HandedOver{granted, {}});
    if (file.error() != NamesFileError::None)
        return answer(qint32(tables::TableError::Unreadable), {});
    tables::loadOle2Converters();
    // From here on, whatever the file holds can do nothing but give names. Where the system
    // will not confine this process, the file is not read at all.
    if (!sandbox::confineToReading(granted, kXlsReaderLimits))
        return answer(kReaderNotConfined, {});
    NamesFileDevice device(file);
    const tables::TableNames table = tables::readOle2Table(device, sandbox::grantedFileName());
    return answer(qint32(table.error), table.names);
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
    LoadedNames loaded;
    if (container != tables::Container::Ole2)
        loaded = fromTable(tables::readZipTable(device));
    else if (!xlsReaderProgram().isEmpty())
        loaded = readOle2InReader(file);
    else
        loaded = fromTable(tables::readOle2Table(device, file.nativePath()));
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
