// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

// Where the import's file dialog starts: beside a portable copy, in the documents folder for
// a copy run from the folder an installation puts it in.

#include "support/strange_files.h"

#include "windows/names/import_start_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestImportStartFolder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void startFolder_data();
    void startFolder();
    void aCopyRunFromItsBuildFolderStartsThere();

private:
    // Each row names folders under this root; an empty name stays empty.
    QString path(const QString &name) const
    {
        return name.isEmpty() ? QString() : m_root.path() + u'/' + name;
    }

    QTemporaryDir m_root;
};

void TestImportStartFolder::initTestCase()
{
    QVERIFY(m_root.isValid());
    const QDir root(m_root.path());
    for (const QString &folder :
         {u"opt/x"_s, u"usr/bin"_s, u"home/teacher/Documents"_s, u"home/pupil"_s})
        QVERIFY(root.mkpath(folder));
    QVERIFY(QFile::link(path(u"usr/bin"_s), path(u"bin"_s)));
}

void TestImportStartFolder::startFolder_data()
{
    QTest::addColumn<QString>("programFolder");
    QTest::addColumn<QString>("installFolder");
    QTest::addColumn<QString>("documentsFolder");
    QTest::addColumn<QString>("homeFolder");
    QTest::addColumn<QString>("expected");

    const QString documents = u"home/teacher/Documents"_s;
    const QString home = u"home/teacher"_s;
    QTest::newRow("portable copy in its own folder")
        << u"opt/x"_s << u"usr/bin"_s << documents << home << u"opt/x"_s;
    QTest::newRow("portable copy: its folder exactly as given")
        << u"opt/x/"_s << u"usr/bin"_s << documents << home << u"opt/x/"_s;
    QTest::newRow("installed copy")
        << u"usr/bin"_s << u"usr/bin"_s << documents << home << documents;
    QTest::newRow("installed copy, no documents location")
        << u"usr/bin"_s << u"usr/bin"_s << QString() << home << home;
    QTest::newRow("installed copy, documents folder not made")
        << u"usr/bin"_s << u"usr/bin"_s << u"home/pupil/Documents"_s << u"home/pupil"_s
        << u"home/pupil"_s;
    QTest::newRow("installed copy run through a symbolic link to the bin folder")
        << u"bin"_s << u"usr/bin"_s << documents << home << documents;
    QTest::newRow("bin folder known through a symbolic link")
        << u"usr/bin"_s << u"bin"_s << documents << home << documents;
    QTest::newRow("trailing slash and dot segments")
        << u"usr/bin/"_s << u"usr/./bin"_s << documents << home << documents;
    QTest::newRow("a sibling of the bin folder is portable")
        << u"usr"_s << u"usr/bin"_s << documents << home << u"usr"_s;
    QTest::newRow("the bin folder does not exist")
        << u"opt/x"_s << u"missing/bin"_s << documents << home << u"opt/x"_s;
    QTest::newRow("two missing folders are not the same folder")
        << u"missing/bin"_s << u"missing/bin"_s << documents << home << u"missing/bin"_s;
    QTest::newRow("no bin folder known")
        << u"opt/x"_s << QString() << documents << home << u"opt/x"_s;
    // Windows: the installer puts the program into a folder of its own in Program Files.
    QTest::newRow("a folder inside the install folder")
        << u"opt/x"_s << u"opt"_s << documents << home << documents;
}

void TestImportStartFolder::startFolder()
{
    QFETCH(QString, programFolder);
    QFETCH(QString, installFolder);
    QFETCH(QString, documentsFolder);
    QFETCH(QString, homeFolder);
    QFETCH(QString, expected);
    // The folder "bin" is a symbolic link to usr/bin.
    const bool throughLink = programFolder == u"bin"_s || installFolder == u"bin"_s;
    if (const char *why = strangeFileUnavailable(StrangeFile::LinkToBytes); why && throughLink)
        QSKIP(why);
    QCOMPARE(quorava::importStartFolder(path(programFolder), {path(installFolder)},
                                        path(documentsFolder), path(homeFolder)),
             path(expected));
}

void TestImportStartFolder::aCopyRunFromItsBuildFolderStartsThere()
{
    QCOMPARE(quorava::importStartFolder(), QCoreApplication::applicationDirPath());
}

QTEST_GUILESS_MAIN(TestImportStartFolder)
#include "test_import_start_folder.moc"
