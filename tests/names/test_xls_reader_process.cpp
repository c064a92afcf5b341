// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

// .xls files read each in a process of its own, confined to reading that file: the names come
// back as they are read here, and a file that crashes FreeXL, or a reader that cannot start, is
// a damaged file, while this process goes on.
#include "windows/names/names_tables.h"
#include "windows/names/names_text.h"

#include <QDir>
#include <QFile>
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
    void cleanup() { quorava::setXlsReaderProgram({}); }
    void reads_data();
    void reads();
    void aReaderThatCannotStartIsADamagedFile();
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

QTEST_GUILESS_MAIN(TestXlsReaderProcess)
#include "test_xls_reader_process.moc"
