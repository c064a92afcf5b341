// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

// .xls files read in a process of their own: the names come back as they are read here, and a
// file that crashes FreeXL, or a reader that cannot start, is a damaged file, while this
// process goes on.
#include "windows/names/names_tables.h"
#include "windows/names/names_text.h"

#include <QDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

const QStringList kClass{u"张三"_s, u"李四"_s, u"王五"_s, u"赵六"_s, u"欧阳娜娜"_s};

QString fixture(const QString &name)
{
    return QDir(QString::fromUtf8(QUORAVA_TABLE_FIXTURES)).filePath(name);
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
    QTest::addColumn<QString>("file");
    QTest::addColumn<quorava::NamesFileError>("error");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("class list") << u"libreoffice.xls"_s << quorava::NamesFileError::None << kClass;
    QTest::newRow("password") << u"password.xls"_s << quorava::NamesFileError::PasswordProtected
                              << QStringList{};
    // Found by fuzzing: FreeXL 1.0.6 frees memory past the end of a sheet's cells.
    QTest::newRow("crashes FreeXL")
        << u"freexl_crash.xls"_s << quorava::NamesFileError::Damaged << QStringList{};
}

void TestXlsReaderProcess::reads()
{
    QFETCH(QString, file);
    QFETCH(quorava::NamesFileError, error);
    QFETCH(QStringList, names);
    quorava::setXlsReaderProgram(QString::fromUtf8(XLS_READER_PROBE));
    const quorava::LoadedNames loaded = quorava::loadNamesFile(fixture(file));
    QCOMPARE(loaded.error, error);
    QCOMPARE(namesOf(loaded), names);
}

void TestXlsReaderProcess::aReaderThatCannotStartIsADamagedFile()
{
    quorava::setXlsReaderProgram(fixture(u"no_such_reader"_s));
    QCOMPARE(quorava::loadNamesFile(fixture(u"libreoffice.xls"_s)).error,
             quorava::NamesFileError::Damaged);
}

QTEST_GUILESS_MAIN(TestXlsReaderProcess)
#include "test_xls_reader_process.moc"
