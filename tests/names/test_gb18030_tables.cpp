// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

// The GB18030 tables of the Windows build decode exactly as ICU does: every character, and
// every damaged sequence. ICU is the reference, so this runs where Qt has it (Linux).

#include "windows/names/gb18030_tables.h"

#include <QStringDecoder>
#include <QTest>

#include <random>

using namespace Qt::Literals::StringLiterals;

namespace {

QString withTables(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    text.truncate(quorava::decodeGb18030WithTables(bytes, text.data()) - text.constData());
    return text;
}

// ICU drops a sequence cut short at the very end; a line feed after it makes it say so.
QString withIcu(const QByteArray &bytes)
{
    QStringDecoder decoder("GB18030", QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes + "\n"_ba);
    text.chop(1);
    return text;
}

QByteArray sequence(std::initializer_list<int> bytes)
{
    QByteArray result;
    for (int b : bytes)
        result.append(char(b));
    return result;
}

} // namespace

class TestGb18030Tables : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void everyCharacterAsIcu();
    void damagedSequencesAsIcu_data();
    void damagedSequencesAsIcu();
    void randomBytesAsIcu();
};

void TestGb18030Tables::initTestCase()
{
    if (!QStringDecoder("GB18030").isValid())
        QSKIP("no ICU in this Qt to compare with (the Windows build decodes with the tables only)");
}

void TestGb18030Tables::everyCharacterAsIcu()
{
    // Each two-byte sequence, and each four-byte one of the first planes and around their ends,
    // on a line of its own.
    QByteArray bytes;
    for (int lead = 0x81; lead <= 0xFE; ++lead)
        for (int trail = 0x40; trail <= 0xFF; ++trail)
            bytes += sequence({lead, trail, '\n'});
    for (int b1 : {0x81, 0x82, 0x83, 0x84, 0x85, 0x8F, 0x90, 0x91, 0xE3, 0xE4, 0xFE})
        for (int b2 = 0x30; b2 <= 0x39; ++b2)
            for (int b3 = 0x81; b3 <= 0xFE; ++b3)
                for (int b4 = 0x30; b4 <= 0x39; ++b4)
                    bytes += sequence({b1, b2, b3, b4, '\n'});
    const QStringList tables = withTables(bytes).split(u'\n');
    const QStringList icu = withIcu(bytes).split(u'\n');
    QCOMPARE(tables.size(), icu.size());
    for (qsizetype i = 0; i < tables.size(); ++i)
        QVERIFY2(tables[i] == icu[i], qPrintable(u"line %1"_s.arg(i)));
}

void TestGb18030Tables::damagedSequencesAsIcu_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("lone lead byte") << sequence({0x81});
    QTest::newRow("lead, then ASCII") << sequence({0x81, 0x20, 0x81, 0x7F});
    QTest::newRow("lead, then 0xFF") << sequence({0x81, 0xFF, 0x41});
    QTest::newRow("0x80 and 0xFF alone") << sequence({0x80, 0x41, 0xFF});
    QTest::newRow("four-byte cut after two") << sequence({0x81, 0x30, 0x20});
    QTest::newRow("four-byte cut after three") << sequence({0x81, 0x30, 0x81, 0x20});
    QTest::newRow("four-byte, bad third") << sequence({0x81, 0x30, 0xFF, 0x30});
    QTest::newRow("four-byte, nothing named") << sequence({0x84, 0x31, 0xA5, 0x30, 0xFE, 0x39});
    QTest::newRow("past the last plane") << sequence({0xE3, 0x32, 0x9A, 0x36, 0x41});
    QTest::newRow("last plane's end") << sequence({0xE3, 0x32, 0x9A, 0x35});
    QTest::newRow("lead at the end") << sequence({0x41, 0xD5});
    QTest::newRow("digits at the end") << sequence({0x81, 0x30, 0x81});
}

void TestGb18030Tables::damagedSequencesAsIcu()
{
    QFETCH(QByteArray, bytes);
    QCOMPARE(withTables(bytes), withIcu(bytes));
}

void TestGb18030Tables::randomBytesAsIcu()
{
    // Mostly bytes that begin or continue sequences, so that every path is taken often.
    std::mt19937 random(20261212);
    constexpr int kAlphabet[] = {0x00, 0x20, 0x30, 0x35, 0x39, 0x3A, 0x40, 0x7E, 0x7F, 0x80,
                                 0x81, 0x84, 0x85, 0x90, 0xA1, 0xD5, 0xE3, 0xE4, 0xFE, 0xFF};
    std::uniform_int_distribution<int> pick(0, int(std::size(kAlphabet)) - 1);
    std::uniform_int_distribution<int> any(0, 255);
    for (int round = 0; round < 2000; ++round) {
        QByteArray bytes;
        for (int i = 0; i < 64; ++i)
            bytes.append(char(i % 3 == 0 ? any(random) : kAlphabet[pick(random)]));
        bytes.replace('\0', '\x01'); // the names file ends at a zero byte anyway
        QVERIFY2(withTables(bytes) == withIcu(bytes), bytes.toHex(' ').constData());
    }
}

QTEST_GUILESS_MAIN(TestGb18030Tables)
#include "test_gb18030_tables.moc"
