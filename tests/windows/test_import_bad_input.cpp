// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

// Strange files through the real import path: each gives its clear result at once, never
// a crash or a hang.
#include "support/main_window_fixture.h"
#include "support/strange_files.h"

#include "windows/name_list_model.h"
#include "windows/parts_status_bar.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

class TestImportBadInput : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void strangeFiles_data();
    void strangeFiles();
};

void TestImportBadInput::strangeFiles_data()
{
    QTest::addColumn<int>("make");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("reported");

    const bool root = runningAsRoot();
    auto row = [](const char *name, StrangeFile make, const QByteArray &bytes,
                  const QStringList &names, bool reported) {
        QTest::newRow(name) << int(make) << bytes << names << reported;
    };
    row("empty file", StrangeFile::Bytes, {}, {}, false);
    row("zero byte first", StrangeFile::Bytes, "\0Alice\r\n"_ba, {}, false);
    row("UTF-16 LE", StrangeFile::Bytes, "\xff\xfeZ\0h\0\r\0\n\0L\0i\0"_ba, {u"Zh"_s, u"Li"_s},
        false);
    row("UTF-16 BE", StrangeFile::Bytes, "\xfe\xff\0Z\0h\0\n\0L\0i"_ba, {u"Zh"_s, u"Li"_s}, false);
    row("UTF-8 BOM alone", StrangeFile::Bytes, "\xef\xbb\xbf"_ba, {}, false);
    row("UTF-16 BOM alone", StrangeFile::Bytes, "\xff\xfe"_ba, {}, false);
    row("invalid UTF-8 read as GB18030", StrangeFile::Bytes, "\xd5\xc5\xc8\xfd\r\n\xff\r\nBob"_ba,
        {u"张三"_s, u"\ufffd"_s, u"Bob"_s}, false);
    row("lone CR", StrangeFile::Bytes, "Alice\rBob\r"_ba, {u"Alice"_s, u"Bob"_s}, false);
    row("a 10 MB single line", StrangeFile::Bytes, QByteArray(10 << 20, 'x'),
        {QString(10 << 20, u'x')}, false);
    row("FIFO", StrangeFile::Fifo, {}, {}, true);
    row("/dev/zero", StrangeFile::DevZero, {}, {}, true);
    row("folder", StrangeFile::Folder, {}, {}, true);
    row("no read permission", StrangeFile::Unreadable, "Alice\r\n"_ba,
        root ? QStringList{u"Alice"_s} : QStringList{}, !root);
    row("deleted after it was chosen", StrangeFile::Deleted, {}, {}, true);
    row("over 1 GiB", StrangeFile::OverOneGiB, {}, {}, true);
}

void TestImportBadInput::strangeFiles()
{
    QFETCH(int, make);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, names);
    QFETCH(bool, reported);

    if (const char *why = strangeFileUnavailable(StrangeFile(make)))
        QSKIP(why);
    QTemporaryDir dir;
    const std::optional<QString> path = makeStrangeFile(dir, StrangeFile(make), bytes);
    QVERIFY2(path, "the file could not be made");
    MainWindowFixture f;
    f.dialogAnswers = {*path};
    QTest::mouseClick(f.control<QPushButton>("按钮_导入"), Qt::LeftButton);

    QStringList imported;
    for (qsizetype p = 1; p <= f.state.nameCount(); ++p)
        imported.append(f.state.nameList().displayName(p));
    QCOMPARE(imported, names);
    // The list shows each name; a runaway line only by its start, followed by "…".
    const QAbstractItemModel *model = f.listModel();
    QCOMPARE(model->rowCount(), names.size());
    for (int row = 0; row < model->rowCount(); ++row) {
        const QString shown = model->index(row, 1).data().toString();
        if (shown != names[row]) {
            QVERIFY2(shown.endsWith(u'…') && names[row].startsWith(shown.chopped(1)),
                     qPrintable(shown.left(40)));
            QVERIFY(shown.size() < 1000);
        }
    }
    QCOMPARE(f.control<quorava::PartsStatusBar>("状态条1")->partText(1),
             QString::number(names.size()) + u"条"_s);
    QCOMPARE(f.messages.size(), reported ? 1 : 0);
    if (reported) // the path as the system writes it
        QVERIFY2(f.messages.constFirst().contains(QDir::toNativeSeparators(*path)),
                 qPrintable(f.messages.constFirst()));
    QVERIFY(f.control<QPushButton>("按钮_点名")->isEnabled());
}

QTEST_MAIN(TestImportBadInput)
#include "test_import_bad_input.moc"
