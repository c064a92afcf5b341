// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

// .xls files read each in a process of its own, confined to reading that file: the names come
// back as they are read here, and a file that crashes FreeXL, or a reader that cannot start, is
// a damaged file, while this process goes on.
#include "tests/names/xls_reader_probe.h"
#include "windows/names/names_tables.h"
#include "windows/names/names_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

const QStringList kClass{u"张三"_s, u"李四"_s, u"王五"_s, u"赵六"_s, u"欧阳娜娜"_s};

QString fixture(const QString &name)
{
    return QDir(QString::fromUtf8(QUORAVA_TABLE_FIXTURES)).filePath(name);
}

QByteArray fixtureBytes(const QString &name)
{
    QFile file(fixture(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList namesOf(const quorava::LoadedNames &loaded)
{
    QStringList names;
    for (qsizetype p = 1; p <= loaded.names.count(); ++p)
        names.append(loaded.names.displayName(p));
    return names;
}

} // namespace

class TestXlsReaderProcess : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup()
    {
        quorava::setXlsReaderProgram({});
        qunsetenv(xls_reader_probe::kWithoutSeccompVariable);
        qunsetenv(xls_reader_probe::kFloodVariable);
        qunsetenv(xls_reader_probe::kSwapVariable);
    }
    void reads_data();
    void reads();
    void aReaderThatCannotStartIsADamagedFile();
    void aReaderThatCannotBeConfinedReadsNothing_data();
    void aReaderThatCannotBeConfinedReadsNothing();
    void anAnswerPastWhatTheFileCouldHoldIsADamagedFile();
    void readsTheFileThatWasCheckedWhateverThePathNamesByThen();
};

void TestXlsReaderProcess::reads_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<quorava::NamesFileError>("error");
    QTest::addColumn<QStringList>("names");
    // Whether this process may read it too, to show that the reader reads it the same.
    QTest::addColumn<bool>("safeHere");
    const QByteArray xls = fixtureBytes(u"libreoffice.xls"_s);
    const auto damaged = [](const char *tag, const QByteArray &bytes, bool safeHere = true) {
        QTest::newRow(tag) << bytes << quorava::NamesFileError::Damaged << QStringList{}
                           << safeHere;
    };
    QTest::newRow("class list") << xls << quorava::NamesFileError::None << kClass << true;
    QTest::newRow("password") << fixtureBytes(u"password.xls"_s)
                              << quorava::NamesFileError::PasswordProtected << QStringList{}
                              << true;
    damaged("cut short", xls.left(xls.size() / 2));
    damaged("header only", xls.left(512));
    damaged("directory name too long", fixtureBytes(u"long_directory_name.xls"_s));
    damaged("broken mini stream", fixtureBytes(u"broken_mini_stream.xls"_s));
    // Found by fuzzing: FreeXL 1.0.6 frees memory past the end of a sheet's cells.
    damaged("crashes FreeXL", fixtureBytes(u"freexl_crash.xls"_s), false);
}

void TestXlsReaderProcess::reads()
{
    QFETCH(QByteArray, bytes);
    QFETCH(quorava::NamesFileError, error);
    QFETCH(QStringList, names);
    QFETCH(bool, safeHere);
    QVERIFY(!bytes.isEmpty());
    QTemporaryDir folder;
    const QString path = folder.filePath(u"名单.xls"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();

    quorava::setXlsReaderProgram(QString::fromUtf8(XLS_READER_PROBE));
    const quorava::LoadedNames loaded = quorava::loadNamesFile(path);
    QCOMPARE(loaded.error, error);
    QCOMPARE(namesOf(loaded), names);
    if (safeHere) {
        quorava::setXlsReaderProgram({});
        const quorava::LoadedNames here = quorava::loadNamesFile(path);
        QCOMPARE(here.error, loaded.error);
        QCOMPARE(namesOf(here), namesOf(loaded));
    }
}

void TestXlsReaderProcess::aReaderThatCannotStartIsADamagedFile()
{
    quorava::setXlsReaderProgram(fixture(u"no_such_reader"_s));
    QCOMPARE(quorava::loadNamesFile(fixture(u"libreoffice.xls"_s)).error,
             quorava::NamesFileError::Damaged);
}

void TestXlsReaderProcess::aReaderThatCannotBeConfinedReadsNothing_data()
{
    QTest::addColumn<QString>("fixtureName");
    QTest::newRow("class list") << u"libreoffice.xls"_s;
    // Read unconfined, it would crash the reader: a damaged file.
    QTest::newRow("crashes FreeXL") << u"freexl_crash.xls"_s;
}

// Where the system has no seccomp (as under qemu's user mode), the reader says so and reads
// nothing, and the teacher is told what will do instead.
void TestXlsReaderProcess::aReaderThatCannotBeConfinedReadsNothing()
{
#ifndef Q_OS_LINUX
    QSKIP("a system without seccomp is made up on Linux only");
#endif
    QFETCH(QString, fixtureName);
    qputenv(xls_reader_probe::kWithoutSeccompVariable, "1");
    quorava::setXlsReaderProgram(QString::fromUtf8(XLS_READER_PROBE));
    const quorava::LoadedNames loaded = quorava::loadNamesFile(fixture(fixtureName));
    QCOMPARE(loaded.error, quorava::NamesFileError::NoSafeReader);
    QCOMPARE(namesOf(loaded), QStringList{});
    const QString message = quorava::describeNamesFileError(fixture(fixtureName), loaded.error);
    QVERIFY2(message.contains(u"无法安全地读取"_s) && message.contains(u"另存为 .xlsx"_s),
             qPrintable(message));
}

// A reader that writes on and on is stopped once it has answered more than the file could hold,
// long before its time is up.
void TestXlsReaderProcess::anAnswerPastWhatTheFileCouldHoldIsADamagedFile()
{
    QTemporaryDir folder;
    const QString counter = folder.filePath(u"pieces"_s);
    qputenv(xls_reader_probe::kFloodVariable, QFile::encodeName(counter));
    quorava::setXlsReaderProgram(QString::fromUtf8(XLS_READER_PROBE));
    const QString path = fixture(u"libreoffice.xls"_s);
    QCOMPARE(quorava::loadNamesFile(path).error, quorava::NamesFileError::Damaged);
    const qint64 written = QFileInfo(counter).size() * xls_reader_probe::kFloodPieceBytes;
    QVERIFY2(written > 0, "the reader never answered");
#ifdef Q_OS_WIN
    // Qt's pipe reader on Windows takes the answer in on a thread of its own, ahead of the program
    // by as much as the machine's load lets it: how far is no measure of the limit.
#else
    // Eight times the file's size and a mebibyte, and what the pipe held when it was stopped. A
    // reader left to answer until its time is up writes hundreds of mebibytes.
    QVERIFY2(written <= 8 * QFileInfo(path).size() + (4 << 20),
             qPrintable(u"%1 bytes written"_s.arg(written)));
#endif
}

// The reader is handed the file the program opened and looked at: a file put in its place by
// then is not the one read.
void TestXlsReaderProcess::readsTheFileThatWasCheckedWhateverThePathNamesByThen()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(u"名单.xls"_s);
    const QString other = folder.filePath(u"other.xls"_s);
    QVERIFY(QFile::copy(fixture(u"libreoffice.xls"_s), path));
    QVERIFY(QFile::copy(fixture(u"password.xls"_s), other));
    qputenv(xls_reader_probe::kSwapVariable, (path + u'|' + other).toUtf8());
    quorava::setXlsReaderProgram(QString::fromUtf8(XLS_READER_PROBE));
    const quorava::LoadedNames loaded = quorava::loadNamesFile(path);
    QCOMPARE(loaded.error, quorava::NamesFileError::None);
    QCOMPARE(namesOf(loaded), kClass);
}

QTEST_GUILESS_MAIN(TestXlsReaderProcess)
#include "test_xls_reader_process.moc"
