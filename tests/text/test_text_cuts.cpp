// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

// Where a long name may be cut: never inside a grapheme cluster, found on a bounded stretch,
// and what is kept of a name for the band, a list cell and a screen reader.
#include "windows/text/text_cuts.h"

#include <QTest>
#include <QTextBoundaryFinder>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using namespace quorava;

namespace {

bool regionalIndicatorAt(const QString &text, qsizetype at)
{
    return at >= 0 && at + 1 < text.size() &&
           QChar::surrogateToUcs4(text[at], text[at + 1]) >= 0x1F1E6 &&
           QChar::surrogateToUcs4(text[at], text[at + 1]) <= 0x1F1FF;
}

// The cluster boundaries of the whole text, the slow and sure way: Qt's finder over all of
// it, except that the flags of a run of regional indicators pair up from the run's start
// (which the finder gets wrong after an emoji).
QList<qsizetype> allBoundaries(const QString &text)
{
    QList<qsizetype> boundaries;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype at = 0; at >= 0; at = finder.toNextBoundary()) {
        if (!regionalIndicatorAt(text, at) || !regionalIndicatorAt(text, at - 2))
            boundaries.append(at);
    }
    qsizetype run = 0;
    for (qsizetype at = 0; at + 1 < text.size(); at += regionalIndicatorAt(text, at) ? 2 : 1) {
        run = regionalIndicatorAt(text, at) ? run + 1 : 0;
        if (run > 0 && run % 2 == 1 && run > 1)
            boundaries.append(at);
    }
    std::sort(boundaries.begin(), boundaries.end());
    return boundaries;
}

QString repeated(const QString &piece, qsizetype times)
{
    return piece.repeated(times);
}

// Clusters of the scripts a class may hold, each several code units long.
const QString kFamily =
    u"\U0001F468\u200D\U0001F469\u200D\U0001F467"_s;    // 👨‍👩‍👧, 8 units
const QString kFlagVietnam = u"\U0001F1FB\U0001F1F3"_s; // 🇻🇳, two regional indicators
const QString kVietnameseE = u"e\u0302\u0303"_s;        // ễ, e with two marks
const QString kHebrewShin = u"\u05E9\u05B8\u05C1"_s;    // שָׁ with two marks
const QString kUyghur =
    u"\u0626\u0627\u0628\u062F\u06C7\u0631\u06D0\u06BE\u0649\u0645"_s; // ئابدۇرېھىم
const QString kExtensionB = u"\U00020000"_s;                           // 𠀀, a surrogate pair
const QString kThumbsUpDark = u"\U0001F44D\U0001F3FF"_s;               // 👍🏿 with a skin tone

} // namespace

class TestTextCuts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void boundariesOfAStretchAreThoseOfTheWholeText_data();
    void boundariesOfAStretchAreThoseOfTheWholeText();
    void middleClustersAreWholeClustersAroundTheMiddle_data();
    void middleClustersAreWholeClustersAroundTheMiddle();
    void aClusterLongerThanAnyStretchIsCutBetweenCodePoints();
    void leadingTextKeepsShortTextsAndMarksACut_data();
    void leadingTextKeepsShortTextsAndMarksACut();
    void visibleMiddleTakesAsLittleAsReachesTheWidth();
    void visibleStartTakesAsLittleAsReachesTheWidth();
    void colourGlyphs_data();
    void colourGlyphs();
};

void TestTextCuts::boundariesOfAStretchAreThoseOfTheWholeText_data()
{
    QTest::addColumn<QString>("text");
    // Flags pair up their regional indicators from the start of the run, however long it is:
    // an odd and an even number of them before any stretch.
    QTest::newRow("flags, even run") << repeated(kFlagVietnam, 3000);
    QTest::newRow("flags after one lone indicator")
        << u"\U0001F1FB"_s + repeated(kFlagVietnam, 3000) + u"x"_s;
    QTest::newRow("emoji families") << repeated(kFamily + u"a"_s, 800);
    QTest::newRow("flags after emoji families")
        << repeated(kFamily, 400) + repeated(kFlagVietnam, 801) + repeated(kFamily, 400);
    QTest::newRow("skin tones") << repeated(kThumbsUpDark, 2000);
    QTest::newRow("Vietnamese stacked marks") << repeated(u"Nguy"_s + kVietnameseE + u"n "_s, 700);
    QTest::newRow("Hebrew with points") << repeated(kHebrewShin + u"\u05DC\u05D5\u05DD "_s, 900);
    QTest::newRow("Uyghur") << repeated(kUyghur + u" "_s, 600);
    QTest::newRow("CJK extension B") << repeated(kExtensionB + u"中"_s, 2000);
    QTest::newRow("Hangul jamo") << repeated(u"\u1100\u1161\u11A8"_s, 2000);
    QTest::newRow("CR LF") << repeated(u"a\r\n"_s, 2000);
}

void TestTextCuts::boundariesOfAStretchAreThoseOfTheWholeText()
{
    QFETCH(QString, text);
    const QList<qsizetype> all = allBoundaries(text);
    const qsizetype size = text.size();
    for (const auto &[from, to] :
         QList<std::pair<qsizetype, qsizetype>>{{0, 50},
                                                {size / 2 - 37, size / 2 + 41},
                                                {size / 2 + 1, size / 2 + 1},
                                                {size - 63, size},
                                                {1, size - 1},
                                                {size / 3, size / 3 + 2000}}) {
        QList<qsizetype> expected;
        for (qsizetype b : all)
            if (b >= from && b <= to)
                expected.append(b);
        QCOMPARE(text_cuts::clusterBoundaries(text, from, to), expected);
    }
}

void TestTextCuts::middleClustersAreWholeClustersAroundTheMiddle_data()
{
    boundariesOfAStretchAreThoseOfTheWholeText_data();
}

void TestTextCuts::middleClustersAreWholeClustersAroundTheMiddle()
{
    QFETCH(QString, text);
    const QList<qsizetype> all = allBoundaries(text);
    for (qsizetype eachSide : {0, 1, 7, 300}) {
        const TextSpan middle = text_cuts::middleClusters(text, eachSide);
        const qsizetype first = all.indexOf(middle.start);
        const qsizetype last = all.indexOf(middle.end());
        QVERIFY2(first >= 0 && last >= 0, "cut inside a cluster");
        QCOMPARE(last - first, 2 * eachSide);
        // Centred on the boundary nearest the middle of the text.
        const qsizetype centre = all[first + eachSide];
        for (qsizetype b : all)
            QVERIFY(qAbs(b - text.size() / 2) >= qAbs(centre - text.size() / 2));
    }
    // A short text is taken whole when more clusters are asked for than it has.
    QCOMPARE(text_cuts::middleClusters(u"张三"_s, 5), (TextSpan{0, 2}));
    QCOMPARE(text_cuts::middleClusters(QString(), 5), (TextSpan{0, 0}));
}

void TestTextCuts::aClusterLongerThanAnyStretchIsCutBetweenCodePoints()
{
    // A letter with 50,000 marks in the middle of a name: the cut stays bounded and never
    // splits a surrogate pair (the marks here are outside the basic plane).
    const QString marks = repeated(u"\U0001D167"_s, 25000); // musical combining tremolo
    const QString text = repeated(u"ab"_s, 10000) + u"x"_s + marks + repeated(u"cd"_s, 10000);
    const TextSpan middle = text_cuts::middleClusters(text, 3);
    QVERIFY(middle.length > 0);
    QVERIFY(middle.length <= 2 * text_cuts::kMaxReach + 2);
    QVERIFY(!text[middle.start].isLowSurrogate());
    QVERIFY(middle.end() == text.size() || !text[middle.end()].isLowSurrogate());
}

void TestTextCuts::leadingTextKeepsShortTextsAndMarksACut_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("clusters");
    QTest::addColumn<QString>("expected");
    QTest::newRow("short") << u"张三"_s << qsizetype(100) << u"张三"_s;
    QTest::newRow("exactly as many clusters")
        << repeated(kFamily, 100) << qsizetype(100) << repeated(kFamily, 100);
    QTest::newRow("families") << repeated(kFamily, 5000) << qsizetype(100)
                              << repeated(kFamily, 100) + u"…"_s;
    QTest::newRow("Vietnamese marks")
        << repeated(kVietnameseE, 5000) << qsizetype(3) << repeated(kVietnameseE, 3) + u"…"_s;
    // The lone indicator first pairs with the next: every flag after it is shifted by one.
    QTest::newRow("odd flag run") << u"\U0001F1FB"_s + repeated(kFlagVietnam, 300) << qsizetype(2)
                                  << u"\U0001F1FB\U0001F1FB\U0001F1F3\U0001F1FB…"_s;
    QTest::newRow("a million Chinese characters")
        << repeated(u"张"_s, 1000000) << qsizetype(640) << repeated(u"张"_s, 640) + u"…"_s;
    QTest::newRow("empty") << QString() << qsizetype(100) << QString();
}

void TestTextCuts::leadingTextKeepsShortTextsAndMarksACut()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, clusters);
    QFETCH(QString, expected);
    QCOMPARE(text_cuts::leadingText(text, clusters), expected);
    if (clusters == kAnnouncedNameClusters)
        QCOMPARE(announcedName(text), expected);
}

void TestTextCuts::visibleMiddleTakesAsLittleAsReachesTheWidth()
{
    // Ten pixels a code unit; a cluster of Vietnamese e with marks is thirty.
    const auto advance = [](QStringView part) { return 10.0 * part.size(); };
    const QString shortName = repeated(u"中"_s, int(text_cuts::kWholeTextLimit));
    QCOMPARE(text_cuts::visibleMiddle(shortName, 500, 10, advance),
             (TextSpan{0, shortName.size()}));

    for (const QString &piece : {u"中"_s, kVietnameseE, kFamily}) {
        const QString text = repeated(piece, 200000);
        for (qreal width : {100.0, 2200.0, 8000.0}) {
            for (qreal guess : {1.0, 10.0, 30.0, 400.0}) {
                const TextSpan middle = text_cuts::visibleMiddle(text, width, guess, advance);
                const qreal reached = advance(middle.of(text));
                QVERIFY2(reached >= width, qPrintable(QString::number(reached)));
                // From a guess no smaller than a cluster: not more than a tenth and two
                // clusters over.
                if (guess >= advance(piece))
                    QVERIFY2(reached <= 1.1 * width + 2 * advance(piece) + 1e-9 ||
                                 middle.length <= 3 * piece.size(),
                             qPrintable(QString::number(reached)));
                QCOMPARE(middle.start % piece.size(), 0);
                QCOMPARE(middle.length % piece.size(), 0);
            }
        }
    }
    // Characters that take no room: it stops at a bounded length.
    const QString invisible = repeated(u"\u200B"_s, 1000000);
    const TextSpan middle =
        text_cuts::visibleMiddle(invisible, 2000, 50, [](QStringView) { return 0.0; });
    QVERIFY(middle.length > 0 && middle.length <= 2 * text_cuts::kMaxReach);
}

void TestTextCuts::visibleStartTakesAsLittleAsReachesTheWidth()
{
    const auto advance = [](QStringView part) { return 10.0 * part.size(); };
    const QString text = repeated(kHebrewShin, 300000);
    for (qreal guess : {1.0, 30.0, 300.0}) {
        const TextSpan start = text_cuts::visibleStart(text, 200, guess, advance);
        QCOMPARE(start.start, 0);
        QCOMPARE(start.length % kHebrewShin.size(), 0);
        QVERIFY(advance(start.of(text)) >= 200);
        if (guess >= advance(kHebrewShin))
            QVERIFY(advance(start.of(text)) <= 1.1 * 200 + 2 * advance(kHebrewShin));
    }
    QCOMPARE(text_cuts::visibleStart(u"张三"_s, 200, 12, advance), (TextSpan{0, 2}));
}

void TestTextCuts::colourGlyphs_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("colour");
    QTest::newRow("Chinese") << u"张三"_s << false;
    QTest::newRow("Vietnamese") << u"Nguy"_s + kVietnameseE + u"n"_s << false;
    QTest::newRow("Hebrew") << kHebrewShin << false;
    QTest::newRow("Uyghur") << kUyghur << false;
    QTest::newRow("extension B") << kExtensionB << false;
    QTest::newRow("family") << u"Ayşe "_s + kFamily << true;
    QTest::newRow("flag") << kFlagVietnam << true;
    QTest::newRow("heart with emoji selector") << u"\u2764\uFE0F"_s << true;
}

void TestTextCuts::colourGlyphs()
{
    QFETCH(QString, text);
    QFETCH(bool, colour);
    QCOMPARE(mayHaveColourGlyphs(text), colour);
}

QTEST_APPLESS_MAIN(TestTextCuts)
#include "test_text_cuts.moc"
