// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

// Class lists as office software saves them, and broken or hostile ones, through the real
// import: the rows shown, the count, and the message for a file that is refused.
#include "support/main_window_fixture.h"
#include "support/zip_writer.h"

#include "windows/parts_status_bar.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {

const QStringList kClass = {u"张三"_s, u"李四"_s, u"王五"_s, u"赵六"_s, u"欧阳娜娜"_s};

QByteArray fixture(const QString &name)
{
    QFile file(QStringLiteral(QUORAVA_TABLE_FIXTURES "/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList shownNames(const MainWindowFixture &f)
{
    const QAbstractItemModel *model = f.listModel();
    QStringList shown;
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 0).data().toString() != QString::number(row + 1))
            shown.append(u"<row %1 misnumbered>"_s.arg(row));
        shown.append(model->index(row, 1).data().toString());
    }
    return shown;
}

// Imports `bytes` saved as `fileName` through the import button; returns the file's path.
QString importAs(MainWindowFixture &f, const QString &fileName, const QByteArray &bytes)
{
    const QString path = f.files.filePath(fileName);
    if (!writeFile(path, bytes))
        return {};
    f.dialogAnswers = {path};
    QTest::mouseClick(f.control<QPushButton>("按钮_导入"), Qt::LeftButton);
    return path;
}

QString message(const QString &path, const QString &why)
{
    return u"无法读取名单文件“"_s + QDir::toNativeSeparators(path) + u"”："_s + why;
}

const QString kDamaged = u"文件已损坏，或不是能读的表格。"_s;
const QString kPassword = u"文件有密码保护。"_s;
const QString kTooLarge = u"文件解压后太大（超过 256 兆字节），不能作为名单读取。"_s;

QByteArray sheet(const QByteArray &rows)
{
    return "<?xml version=\"1.0\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/"
           "spreadsheetml/2006/main\"><sheetData>" +
           rows + "</sheetData></worksheet>";
}

} // namespace

class TestImportTables : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fixtures_data();
    void fixtures();
    void refused_data();
    void refused();
    void textAndCsv_data();
    void textAndCsv();
    void largeSheet();
};

void TestImportTables::fixtures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("names");
    const QStringList seats = {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s};
    // openpyxl: what Excel-compatible writers save.
    QTest::newRow("merged title over 序号/学号/姓名/性别") << u"title_merged.xlsx"_s << kClass;
    QTest::newRow("a bare column, no header") << u"bare_column.xlsx"_s << kClass;
    QTest::newRow("seat numbers only") << u"seat_numbers.xlsx"_s << seats;
    QTest::newRow("two sheets, the second active") << u"second_sheet_active.xlsx"_s << kClass;
    QTest::newRow("the active sheet hidden") << u"hidden_active_sheet.xlsx"_s << kClass;
    QTest::newRow("spaced header 姓  名, padded names") << u"spaced_header.xlsx"_s << kClass;
    QTest::newRow("inline rich-text runs, phonetic guide") << u"rich_inline.xlsx"_s << kClass;
    // LibreOffice: formulas saved with their values, a name in two runs, the list on the
    // second, active sheet.
    QTest::newRow("LibreOffice .xlsx") << u"libreoffice.xlsx"_s << kClass;
    QTest::newRow("LibreOffice .ods") << u"libreoffice.ods"_s << kClass;
    QTest::newRow("LibreOffice .xls") << u"libreoffice.xls"_s << kClass;
    QTest::newRow("GBK CSV, every text quoted") << u"gbk_quoted.csv"_s << kClass;
    QTest::newRow("UTF-8 CSV with BOM and quotes") << u"utf8_bom_quoted.csv"_s << kClass;
    // python-docx.
    QTest::newRow("Word: the table with a names header") << u"word_table.docx"_s << kClass;
    QTest::newRow("Word: paragraphs") << u"word_paragraphs.docx"_s << kClass;
}

void TestImportTables::fixtures()
{
    QFETCH(QString, file);
    QFETCH(QStringList, names);
    const QByteArray bytes = fixture(file);
    QVERIFY2(!bytes.isEmpty(), qPrintable(file));
    MainWindowFixture f;
    QVERIFY(!importAs(f, u"班级名单."_s + file.section(u'.', -1), bytes).isEmpty());
    QCOMPARE(shownNames(f), names);
    QCOMPARE(f.control<quorava::PartsStatusBar>("状态条1")->partText(1),
             QString::number(names.size()) + u"条"_s);
    QCOMPARE(f.messages, QStringList());
    QCOMPARE(f.state.nameCount(), names.size());
    QCOMPARE(f.state.name(names.size()), names.constLast());
}

void TestImportTables::refused_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("why");

    const QByteArray xlsx = fixture(u"title_merged.xlsx"_s);
    const QByteArray xls = fixture(u"libreoffice.xls"_s);
    QTest::newRow("xlsx cut short") << u"a.xlsx"_s << xlsx.left(xlsx.size() / 2) << kDamaged;
    QTest::newRow("xlsx without its end") << u"a.xlsx"_s << xlsx.chopped(10) << kDamaged;
    QTest::newRow("xls cut short") << u"a.xls"_s << xls.left(xls.size() / 2) << kDamaged;
    QTest::newRow("OLE2 header only") << u"a.xls"_s << xls.left(512) << kDamaged;
    // Found by fuzz_tables: a directory entry that states a name of thousands of bytes, which
    // FreeXL 1.0.6 would read past its buffer.
    QTest::newRow("directory name too long")
        << u"a.xls"_s << fixture(u"long_directory_name.xls"_s) << kDamaged;
    // Found by fuzz_tables: a mini stream whose chain runs past the end of the file, on which
    // FreeXL 1.0.6 loses the memory it took for it.
    QTest::newRow("mini stream past the end")
        << u"a.xls"_s << fixture(u"broken_mini_stream.xls"_s) << kDamaged;
    const QByteArray ods = fixture(u"libreoffice.ods"_s);
    QTest::newRow("ods cut short") << u"a.ods"_s << ods.left(ods.size() / 2) << kDamaged;
    const QByteArray docx = fixture(u"word_table.docx"_s);
    QTest::newRow("docx cut short") << u"a.docx"_s << docx.left(docx.size() / 2) << kDamaged;
    QTest::newRow("zip of a text file")
        << u"a.xlsx"_s << zipFile({deflatedEntry(u"names.txt"_s, "Alice\r\nBob\r\n")}) << kDamaged;
    QList<ZipEntry> garbled = workbookEntries(sheet("<row r=\"1\"><c t=\"inlineStr\"><is><t>"
                                                    "Alice</t></is></c></row>"));
    garbled.last().stored = QByteArray(garbled.last().stored.size(), '\xA5');
    QTest::newRow("deflated data garbled") << u"a.xlsx"_s << zipFile(garbled) << kDamaged;
    QTest::newRow("sheet not well-formed")
        << u"a.xlsx"_s << zipFile(workbookEntries(sheet("<row><c><v>1</v></row>"))) << kDamaged;
    // Entities that would expand a thousand million times: refused at the declaration.
    QByteArray laughs = "<?xml version=\"1.0\"?><!DOCTYPE worksheet [<!ENTITY a \"ha\">";
    for (char c = 'b'; c <= 'j'; ++c) {
        const QByteArray previous = QByteArray("&") + char(c - 1) + ';';
        laughs += QByteArray("<!ENTITY ") + c + " \"" + previous.repeated(10) + "\">";
    }
    laughs += "]><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
              "<sheetData><row><c t=\"inlineStr\"><is><t>&j;</t></is></c></row></sheetData>"
              "</worksheet>";
    QTest::newRow("entities in a DTD")
        << u"a.xlsx"_s << zipFile(workbookEntries(laughs)) << kDamaged;

    QTest::newRow("LibreOffice .xlsx with a password")
        << u"a.xlsx"_s << fixture(u"password.xlsx"_s) << kPassword;
    QTest::newRow("LibreOffice .xls with a password")
        << u"a.xls"_s << fixture(u"password.xls"_s) << kPassword;
    QTest::newRow("LibreOffice .ods with a password")
        << u"a.ods"_s << fixture(u"password.ods"_s) << kPassword;
    QTest::newRow("zip entries encrypted")
        << u"a.xlsx"_s << fixture(u"zip_password.xlsx"_s) << kPassword;

    // Zip bombs: refused before a byte is inflated, or as soon as a part unpacks past what
    // it said.
    QList<ZipEntry> declaredHuge = workbookEntries(sheet({}));
    declaredHuge.last().declaredSize = (256ULL << 20) + 1;
    QTest::newRow("declares over 256 MiB") << u"a.xlsx"_s << zipFile(declaredHuge) << kTooLarge;
    const QByteArray zeros(64 << 20, '\0');
    QList<ZipEntry> dense = workbookEntries(sheet({}));
    dense.last() = deflatedEntry(u"xl/worksheets/sheet1.xml"_s, zeros);
    QTest::newRow("compressed over 1000 to 1") << u"a.xlsx"_s << zipFile(dense) << kTooLarge;
    QList<ZipEntry> lying = dense;
    lying.last().declaredSize = 1000;
    // libzip itself stops such a part at its declared size: damaged.
    QTest::newRow("unpacks past its declared size") << u"a.xlsx"_s << zipFile(lying) << kDamaged;
}

void TestImportTables::refused()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, why);
    QVERIFY(bytes.size() > 8);
    MainWindowFixture f;
    QVERIFY(f.importNames("Alice\r\nBob\r\n"));
    const QString path = importAs(f, fileName, bytes);
    QVERIFY(!path.isEmpty());
    QCOMPARE(f.messages, QStringList{message(path, why)});
    // As for any file that cannot be read: an empty list, the count of the last import kept.
    QCOMPARE(shownNames(f), QStringList());
    QCOMPARE(f.state.nameCount(), 0);
    QCOMPARE(f.control<quorava::PartsStatusBar>("状态条1")->partText(1), u"0条"_s);
    QVERIFY(f.control<QPushButton>("按钮_点名")->isEnabled());
}

void TestImportTables::textAndCsv_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("names");
    // In GBK, written out (a Qt without ICU has no GBK encoder): 学号,姓名,性别 / 2026001,"张三",男
    // / 2026002,李四,女, each line ended by CR LF.
    const QByteArray rows = "\xd1\xa7\xba\xc5,\xd0\xd5\xc3\xfb,\xd0\xd4\xb1\xf0\r\n"
                            "2026001,\"\xd5\xc5\xc8\xfd\",\xc4\xd0\r\n"
                            "2026002,\xc0\xee\xcb\xc4,\xc5\xae\r\n"_ba;
    // A text file stays lines, whatever commas, tabs or quotes it holds.
    QTest::newRow(".txt with commas")
        << u"名单.txt"_s << rows
        << QStringList{u"学号,姓名,性别"_s, u"2026001,\"张三\",男"_s, u"2026002,李四,女"_s};
    QTest::newRow(".txt with tabs")
        << u"名单.txt"_s << "\xd5\xc5\xc8\xfd\t\xc4\xd0\r\n\xc0\xee\xcb\xc4\t\xc5\xae"_ba
        << QStringList{u"张三\t男"_s, u"李四\t女"_s};
    QTest::newRow(".csv") << u"名单.csv"_s << rows << QStringList{u"张三"_s, u"李四"_s};
    QTest::newRow(".CSV") << u"名单.CSV"_s << rows << QStringList{u"张三"_s, u"李四"_s};
    // The content decides, not the name.
    QTest::newRow("a workbook named .txt")
        << u"名单.txt"_s << fixture(u"title_merged.xlsx"_s) << kClass;
    // The .xls library opens files by a name in the system's code page, which on an English
    // Windows holds no Chinese.
    QTest::newRow("an .xls with a Chinese name")
        << u"高一（3）班名单.xls"_s << fixture(u"libreoffice.xls"_s) << kClass;
}

void TestImportTables::textAndCsv()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, names);
    MainWindowFixture f;
    QVERIFY(!importAs(f, fileName, bytes).isEmpty());
    QCOMPARE(shownNames(f), names);
    QCOMPARE(f.messages, QStringList());
}

// A sheet far larger than one read of the unpacked part: read piece by piece to its end.
void TestImportTables::largeSheet()
{
    QByteArray rows = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>学号</t></is></c>"
                      "<c r=\"B1\" t=\"inlineStr\"><is><t>姓名</t></is></c></row>";
    constexpr int kNames = 30'000;
    for (int i = 2; i <= kNames + 1; ++i) {
        const QByteArray r = QByteArray::number(i);
        rows += "<row r=\"" + r + "\"><c r=\"A" + r + "\"><v>" + QByteArray::number(2026000 + i) +
                "</v></c><c r=\"B" + r + "\" t=\"inlineStr\"><is><t>学生" + r +
                "</t></is></c></row>";
    }
    MainWindowFixture f;
    QVERIFY(!importAs(f, u"a.xlsx"_s, zipFile(workbookEntries(sheet(rows)))).isEmpty());
    QCOMPARE(f.messages, QStringList());
    QCOMPARE(f.state.nameCount(), kNames);
    QCOMPARE(f.state.name(1), u"学生2"_s);
    QCOMPARE(f.state.name(kNames), u"学生%1"_s.arg(kNames + 1));
}

QTEST_MAIN(TestImportTables)
#include "test_import_tables.moc"
