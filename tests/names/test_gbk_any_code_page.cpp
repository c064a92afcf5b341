// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

// Windows only: a GBK list reads right whatever the system's ANSI code page is, 936 on a
// Chinese Windows or 1252 on an English one. The run says which it expects in
// QUORAVA_EXPECTED_CODE_PAGE, and Wine takes it from LANG.

#include "support/strange_files.h"

#include "windows/names/names_text.h"

#include <QTemporaryDir>
#include <QTest>

#include <windows.h>

using namespace Qt::Literals::StringLiterals;

class TestGbkAnyCodePage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void runsUnderTheExpectedCodePage();
    void gbkListReadsRight();
};

void TestGbkAnyCodePage::runsUnderTheExpectedCodePage()
{
    const UINT expected = qEnvironmentVariableIntValue("QUORAVA_EXPECTED_CODE_PAGE");
    QVERIFY2(expected != 0, "QUORAVA_EXPECTED_CODE_PAGE is not set");
    QCOMPARE(GetACP(), expected);
}

void TestGbkAnyCodePage::gbkListReadsRight()
{
    // 张三, 李四, 欧阳娜娜 and a name with a character only GB18030's four-byte form holds (𠀀,
    // U+20000), in GBK with CR LF as Chinese Notepad or Excel save them.
    const QByteArray bytes = "\xD5\xC5\xC8\xFD\r\n\xC0\xEE\xCB\xC4\r\n"
                             "\xC5\xB7\xD1\xF4\xC4\xC8\xC4\xC8\r\n\xCD\xF5\x95\x32\x82\x36\r\n"_ba;
    QTemporaryDir dir;
    const QString path = dir.filePath(u"名单.txt"_s);
    QVERIFY(writeFile(path, bytes));
    const quorava::LoadedNames loaded = quorava::loadNamesFile(path);
    QCOMPARE(loaded.error, quorava::NamesFileError::None);
    QStringList names;
    for (qsizetype p = 1; p <= loaded.names.count(); ++p)
        names.append(loaded.names.displayName(p));
    QCOMPARE(names, (QStringList{u"张三"_s, u"李四"_s, u"欧阳娜娜"_s, u"王\U00020000"_s}));
}

QTEST_GUILESS_MAIN(TestGbkAnyCodePage)
#include "test_gbk_any_code_page.moc"
