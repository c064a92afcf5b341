// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

// Which column of a table holds the names, how a cell's text is shown, and how CSV is split.
#include "windows/names/tables/cell_text.h"
#include "windows/names/tables/name_column.h"
#include "windows/names/tables/table_reader.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using quorava::tables::Header;
using quorava::tables::NameColumnPicker;

Q_DECLARE_METATYPE(Header)

namespace {

// A table written as rows of cells, "|" between cells; an empty cell is empty text.
using Rows = QStringList;

QStringList pick(const Rows &rows, Header *header)
{
    NameColumnPicker picker;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const QStringList cells = rows[r].split(u'|');
        for (qsizetype c = 0; c < cells.size(); ++c) {
            const QString text = quorava::tables::cellText(cells[c]);
            if (!text.isEmpty() && picker.wants(r, c))
                picker.addCell(r, c, text);
        }
    }
    QStringList names = picker.takeNames();
    *header = picker.header();
    return names;
}

} // namespace

class TestNameColumn : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void columnRule_data();
    void columnRule();
    void repeatedRows_data();
    void repeatedRows();
    void cellText_data();
    void cellText();
    void csv_data();
    void csv();
};

void TestNameColumn::columnRule_data()
{
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<Header>("header");

    QTest::newRow("names header") << Rows{u"序号|姓名|性别"_s, u"1|张三|男"_s, u"2|李四|女"_s}
                                  << QStringList{u"张三"_s, u"李四"_s} << Header::Names;
    QTest::newRow("merged title row above the header")
        << Rows{u"高一（3）班学生名单|||"_s, u"序号|学号|姓名|性别"_s, u"1|2026001|张三|男"_s}
        << QStringList{u"张三"_s} << Header::Names;
    QTest::newRow("a title holding 学生名单 is no header")
        << Rows{u"学生名单表"_s, u"张三"_s} << QStringList{u"学生名单表"_s, u"张三"_s}
        << Header::None;
    QTest::newRow("white space and U+3000 in the header")
        << Rows{u"学 号|姓\u3000\u3000名"_s, u"1| 张三 "_s} << QStringList{u"张三"_s}
        << Header::Names;
    QTest::newRow("letter case ignored")
        << Rows{u"No.|Student Name"_s, u"1|Alice"_s} << QStringList{u"Alice"_s} << Header::Names;
    for (const QString &word : {u"姓名"_s, u"名字"_s, u"学生姓名"_s, u"学生"_s, u"名单"_s,
                                u"NAME"_s, u"student"_s, u"StudentName"_s}) {
        QTest::addRow("names header %s", qPrintable(word))
            << Rows{u"序号|"_s + word, u"1|Alice"_s} << QStringList{u"Alice"_s} << Header::Names;
    }
    for (const QString &word :
         {u"座号"_s, u"学号"_s, u"编号"_s, u"号码"_s, u"序号"_s, u"no"_s, u"NO"_s}) {
        QTest::addRow("numbers header %s", qPrintable(word))
            << Rows{u"性别|"_s + word, u"男|7"_s} << QStringList{u"7"_s} << Header::Numbers;
    }
    QTest::newRow("No. with a dot is no header")
        << Rows{u"No.|x"_s, u"1|y"_s} << QStringList{u"No."_s, u"1"_s} << Header::None;
    QTest::newRow("a names header wins over an earlier numbers header")
        << Rows{u"学号|备注"_s, u"|姓名"_s, u"1|张三"_s} << QStringList{u"张三"_s} << Header::Names;
    QTest::newRow("the first names header, row by row, left to right")
        << Rows{u"|x|姓名"_s, u"名字|y|张三"_s, u"李四|z|王五"_s}
        << QStringList{u"张三"_s, u"王五"_s} << Header::Names;
    QTest::newRow("empty cells below the header dropped")
        << Rows{u"姓名"_s, u"张三"_s, u""_s, u"  "_s, u"李四"_s}
        << QStringList{u"张三"_s, u"李四"_s} << Header::Names;
    QTest::newRow("cells above the header not names")
        << Rows{u"班主任|"_s, u"王老师|"_s, u"姓名|"_s, u"张三|"_s} << QStringList{u"张三"_s}
        << Header::Names;
    QTest::newRow("header in the tenth row")
        << Rows{u"a"_s, u""_s, u""_s, u""_s,      u""_s,     u""_s,
                u""_s,  u""_s, u""_s, u"|姓名"_s, u"|张三"_s}
        << QStringList{u"张三"_s} << Header::Names;
    QTest::newRow("header in the eleventh row is not looked for")
        << Rows{u"a"_s, u""_s, u""_s, u""_s, u""_s,      u""_s,
                u""_s,  u""_s, u""_s, u""_s, u"|姓名"_s, u"|张三"_s}
        << QStringList{u"a"_s} << Header::None;
    QTest::newRow("no header: the leftmost column with a cell")
        << Rows{u"|张三|男"_s, u"|李四|女"_s, u"||女"_s} << QStringList{u"张三"_s, u"李四"_s}
        << Header::None;
    QTest::newRow("no header: a column further left found late")
        << Rows{u"|张三"_s, u"|李四"_s, u""_s, u""_s, u""_s,      u""_s,         u""_s,
                u""_s,      u""_s,      u""_s, u""_s, u"|王五"_s, u"备注|赵六"_s}
        << QStringList{u"备注"_s} << Header::None;
    QTest::newRow("no cells at all") << Rows{u""_s, u"|"_s} << QStringList{} << Header::None;
    QTest::newRow("header alone") << Rows{u"姓名|学号"_s} << QStringList{} << Header::Names;
}

void TestNameColumn::columnRule()
{
    QFETCH(Rows, rows);
    QFETCH(QStringList, names);
    QFETCH(Header, header);
    Header got = Header::None;
    QCOMPARE(pick(rows, &got), names);
    QCOMPARE(got, header);
}

// Rows repeated many times (as OpenDocument writes them) give a name per row and cost little.
void TestNameColumn::repeatedRows_data()
{
    QTest::addColumn<qint64>("repeats");
    QTest::addColumn<bool>("withHeader");
    QTest::newRow("3 rows under a header") << qint64(3) << true;
    QTest::newRow("a million rows under a header") << qint64(1'000'000) << true;
    QTest::newRow("12 rows, no header: the first ten are looked at one by one")
        << qint64(12) << false;
}

void TestNameColumn::repeatedRows()
{
    QFETCH(qint64, repeats);
    QFETCH(bool, withHeader);
    NameColumnPicker picker;
    qint64 row = 0;
    if (withHeader)
        picker.addRows(row++, 1, {{0, 1, u"序号"_s}, {1, 1, u"姓名"_s}});
    // Every column holds text: a run of 16,384 cells each time.
    picker.addRows(row, repeats, {{0, 1, u"1"_s}, {1, 16384, u"张三"_s}});
    const QStringList names = picker.takeNames();
    QCOMPARE(names.size(), repeats);
    QCOMPARE(names.constFirst(), withHeader ? u"张三"_s : u"1"_s);
}

void TestNameColumn::cellText_data()
{
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("shown");
    QTest::newRow("trimmed") << u" \t张三\u3000"_s << u"张三"_s;
    QTest::newRow("line breaks inside made one space") << u"张\r\n\n三\u2028丰"_s << u"张 三 丰"_s;
    QTest::newRow("white space only") << u" \u3000\n"_s << QString();
}

void TestNameColumn::cellText()
{
    QFETCH(QString, raw);
    QFETCH(QString, shown);
    QCOMPARE(quorava::tables::cellText(raw), shown);
}

void TestNameColumn::csv_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("quoted fields")
        << u"学号,姓名\r\n\"1\",\"张三\"\r\n2,李四"_s << QStringList{u"张三"_s, u"李四"_s};
    QTest::newRow("a comma and a doubled quote inside quotes")
        << u"姓名,备注\n\"欧阳,娜娜\",x\n\"说\"\"好\"\"的\",y\n"_s
        << QStringList{u"欧阳,娜娜"_s, u"说\"好\"的"_s};
    QTest::newRow("a quoted field over two lines")
        << u"姓名\r\n\"张\r\n三\"\r\n李四\r\n"_s << QStringList{u"张 三"_s, u"李四"_s};
    QTest::newRow("LF and CR line ends")
        << u"姓名\n张三\r李四"_s << QStringList{u"张三"_s, u"李四"_s};
    QTest::newRow("a quote inside an unquoted field is a character")
        << u"姓名\n张\"三\n"_s << QStringList{u"张\"三"_s};
    QTest::newRow("a quote left open runs to the end")
        << u"姓名\n\"张三,\n李四"_s << QStringList{u"张三, 李四"_s};
    QTest::newRow("empty lines are rows")
        << u"\n\n张三\n李四"_s << QStringList{u"张三"_s, u"李四"_s};
    QTest::newRow("one line, no line end") << u"张三,男"_s << QStringList{u"张三"_s};
}

void TestNameColumn::csv()
{
    QFETCH(QString, text);
    QFETCH(QStringList, names);
    const quorava::tables::TableNames table = quorava::tables::readCsvTable(text);
    QCOMPARE(table.error, quorava::tables::TableError::None);
    QCOMPARE(table.names, names);
}

QTEST_MAIN(TestNameColumn)
#include "test_name_column.moc"
