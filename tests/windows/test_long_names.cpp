// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

// Names of any length and in every script a class may hold: the band shows a short name as
// it always has and the middle of a runaway one as the whole would show it, the list shows a
// runaway name's start as it shows any long name, and a screen reader hears each name, cut to
// a length that can be spoken, in the order the draw shows them.
#include "support/draw_window_fixture.h"

#include "windows/draw_window.h"
#include "windows/engraved_label.h"
#include "windows/fonts.h"
#include "windows/name_list_model.h"
#include "windows/text/text_cuts.h"

#include <QAccessible>
#include <QGlyphRun>
#include <QLineEdit>
#include <QPainter>
#include <QRawFont>
#include <QScrollBar>
#include <QTableView>
#include <QTextLayout>
#include <QtTest>

#include <cstdlib>

using namespace Qt::Literals::StringLiterals;
using quorava::DrawWindow;
using quorava::EngravedLabel;

namespace {

const QColor kPink(255, 128, 192);
const QString kFamily = u"\U0001F468\u200D\U0001F469\u200D\U0001F467"_s; // 👨‍👩‍👧
const QString kHebrewShin = u"\u05E9\u05B8\u05C1"_s;                     // שָׁ
const QString kVietnameseE = u"e\u0302\u0303"_s;                         // ễ, decomposed

QFont bandFont()
{
    return quorava::defaultFaceFont(96, 700);
}

// The band as the draw window makes it, `width` wide, showing `name`.
QImage bandShowing(const QString &name, int width = 1000)
{
    EngravedLabel band;
    band.setBackground(kPink);
    band.setFont(bandFont());
    band.resize(width, 200);
    band.setText(name);
    return band.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The band as it was always painted: the whole caption, once in white, once in black one
// pixel right and down (on a scaled screen, as many device pixels as one pixel is).
QImage paintedWhole(const QString &name, int width = 1000)
{
    const qreal ratio = qApp->devicePixelRatio();
    const QRect band(0, 0, width, 200);
    QImage image((QSizeF(band.size()) * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    painter.fillRect(band, kPink);
    painter.setFont(bandFont());
    const int flags = Qt::AlignCenter | Qt::TextSingleLine;
    painter.setPen(Qt::white);
    painter.drawText(band, flags, name);
    painter.setPen(Qt::black);
    painter.drawText(band.translated(1, 1), flags, name);
    return image;
}

// Whether two pictures are the same but for rounding in blending, which takes other paths on
// some systems (a few levels, where the edges of glyphs overlap): a glyph out of place differs
// by far more.
bool sameBarRounding(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return false;
    constexpr int kRounding = 4;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > kRounding ||
                std::abs(qGreen(p) - qGreen(q)) > kRounding ||
                std::abs(qBlue(p) - qBlue(q)) > kRounding)
                return false;
        }
    }
    return true;
}

bool inked(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != kPink)
                return true;
    return false;
}

// What a screen reader is told, in order: each new caption of the band as its accessible
// name, and the reveal's words when the status line takes them. (Qt's accessibility events
// themselves only flow where a platform bridge is active, which the offscreen platform lacks.)
void listen(EngravedLabel *band, QLineEdit *statusLine, QStringList &heard)
{
    QObject::connect(band, &EngravedLabel::textChanged, band, [band, &heard] {
        heard.append(QAccessible::queryAccessibleInterface(band)->text(QAccessible::Name));
    });
    if (statusLine)
        QObject::connect(statusLine, &QLineEdit::textChanged, statusLine,
                         [&heard](const QString &words) {
                             if (words == u"同学，别看了就是你！"_s)
                                 heard.append(words);
                         });
}

void addScriptRows()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("Chinese") << u"张三"_s;
    QTest::newRow("Uyghur, right to left") << u"ئابدۇرېھىم ئەخمەت"_s;
    QTest::newRow("Hebrew with points")
        << kHebrewShin + u"\u05DC\u05D5\u05B9\u05DD \u05DB\u05D4\u05DF"_s;
    QTest::newRow("Vietnamese, composed") << u"Nguyễn Thị Ngọc Ánh"_s;
    QTest::newRow("Vietnamese, stacked marks") << u"Nguy"_s + kVietnameseE + u"n"_s;
    QTest::newRow("emoji joined by ZWJ") << kFamily + u" Ayşe"_s;
    QTest::newRow("markup and ampersand") << u"<b>A&B</b>"_s;
}

} // namespace

class TestLongNames : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyScriptHasAFont_data() { addScriptRows(); }
    void everyScriptHasAFont();
    void shortNamesAreDrawnAsBefore_data() { addScriptRows(); }
    void shortNamesAreDrawnAsBefore();
    void theMiddleOfALongNameShowsAsTheWholeWould_data();
    void theMiddleOfALongNameShowsAsTheWholeWould();
    void screenReadersHearACappedName();
    void theListShowsARunawayNameLikeAnyLongName();
    void theDrawShowsEachMiddleAndRevealsInOrder();
};

// The set-up installs fonts for every script a class may hold: no character of these names
// falls back to the empty box.
void TestLongNames::everyScriptHasAFont()
{
    QFETCH(QString, name);
    QTextLayout layout(name, bandFont());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    QVERIFY(!runs.isEmpty());
    for (const QGlyphRun &run : runs)
        for (quint32 glyph : run.glyphIndexes())
            QVERIFY2(glyph != 0, qPrintable(run.rawFont().familyName()));
}

void TestLongNames::shortNamesAreDrawnAsBefore()
{
    QFETCH(QString, name);
    const QImage shown = bandShowing(name);
    QVERIFY(inked(shown));
    QVERIFY(sameBarRounding(shown, paintedWhole(name)));
}

void TestLongNames::theMiddleOfALongNameShowsAsTheWholeWould_data()
{
    // A name of 10,002 clusters and one of at most 42, each a filler cluster with two marks in
    // the middle: both are far wider than the band, which shows their middles alike.
    QTest::addColumn<QString>("filler");
    QTest::addColumn<QString>("mark");
    QTest::newRow("Chinese") << u"张"_s << u"中"_s;
    QTest::newRow("Uyghur, joined letters") << u"\u0628"_s << u"\u06BE"_s;
    QTest::newRow("Hebrew with points") << kHebrewShin << u"\u05D0"_s;
    QTest::newRow("Vietnamese, stacked marks") << kVietnameseE << u"o\u0323\u0302"_s;
    QTest::newRow("emoji joined by ZWJ") << kFamily << u"\U0001F1FB\U0001F1F3"_s;
    QTest::newRow("surrogate pairs") << u"\U00020000"_s << u"\U0002000B"_s;
}

void TestLongNames::theMiddleOfALongNameShowsAsTheWholeWould()
{
    QFETCH(QString, filler);
    QFETCH(QString, mark);
    const QString middle = mark + mark;
    const QString runaway = filler.repeated(5000) + middle + filler.repeated(5000);
    // As many clusters as are still laid out whole, twenty at most.
    const qsizetype aside = qMin<qsizetype>(
        20, (quorava::text_cuts::kWholeTextLimit - middle.size()) / (2 * filler.size()));
    const QString whole = filler.repeated(aside) + middle + filler.repeated(aside);
    QVERIFY(whole.size() <= quorava::text_cuts::kWholeTextLimit);

    EngravedLabel band;
    band.setFont(bandFont());
    band.resize(1000, 200);
    band.setText(runaway);
    QCOMPARE(band.text(), runaway);
    const QString shown = band.shownText();
    QVERIFY2(shown.size() < 40 * filler.size() + middle.size(), qPrintable(shown));
    QVERIFY(shown.contains(middle));
    QVERIFY(runaway.contains(shown));

    const QImage image = bandShowing(runaway);
    QVERIFY(inked(image));
    QCOMPARE(image, bandShowing(whole));
}

void TestLongNames::screenReadersHearACappedName()
{
    const QString runaway = kFamily.repeated(200000);
    const QString capped = kFamily.repeated(quorava::kAnnouncedNameClusters) + u"…"_s;
    QStringList heard;
    EngravedLabel band;
    band.resize(1000, 200);
    listen(&band, nullptr, heard);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&band);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::StaticText);
    band.setText(u"张三"_s);
    QCOMPARE(accessible->text(QAccessible::Name), u"张三"_s);
    band.setText(runaway);
    QCOMPARE(accessible->text(QAccessible::Name), capped);
    band.setText(runaway); // the same again: nothing new to tell
    band.setText(QString());
    QCOMPARE(accessible->text(QAccessible::Name), QString());
    QCOMPARE(heard, (QStringList{u"张三"_s, capped, QString()}));

    // The list tells a screen reader the same, and a cell at most kShownNameClusters.
    quorava::NameList names(runaway + u"张三"_s);
    names.append(0, runaway.size());
    names.append(runaway.size(), 2);
    quorava::NameListModel model;
    model.setNames(&names);
    QCOMPARE(model.index(0, 1).data(Qt::AccessibleTextRole).toString(), capped);
    QCOMPARE(model.index(0, 1).data().toString(),
             kFamily.repeated(quorava::NameListModel::kShownNameClusters) + u"…"_s);
    QCOMPARE(model.index(1, 1).data(Qt::AccessibleTextRole).toString(), u"张三"_s);
    QCOMPARE(model.index(1, 1).data().toString(), u"张三"_s);
}

// Scrolled to the names column, a list of one runaway name looks exactly like a list of its
// first sixty characters: both are cut at the column's edge with "…".
void TestLongNames::theListShowsARunawayNameLikeAnyLongName()
{
    QString runaway;
    for (int i = 0; i < 1000000; ++i)
        runaway.append(QChar(0x4E00 + (i * 37) % 5000));
    const auto listShowing = [](const QString &name) {
        MainWindowFixture f;
        if (!f.importNames("\xEF\xBB\xBF"_ba + name.toUtf8()))
            return QImage();
        auto *list = f.control<QTableView>("超级列表框1");
        list->horizontalScrollBar()->setValue(list->horizontalScrollBar()->maximum());
        return list->viewport()->grab().toImage();
    };
    const QImage runawayList = listShowing(runaway);
    QVERIFY(!runawayList.isNull());
    QCOMPARE(runawayList, listShowing(runaway.left(60)));
    QVERIFY(runawayList != listShowing(runaway.left(5)));
}

// Three names of 200,001 characters, each with a mark of its own in the middle: every flicker
// tick shows the middle of its name, and at 5000 ms a screen reader hears the reveal's words,
// then the chosen name, then the name of the tick that falls due with the reveal.
void TestLongNames::theDrawShowsEachMiddleAndRevealsInOrder()
{
    QStringList names;
    QByteArray file = "\xEF\xBB\xBF"_ba;
    for (const auto &[filler, mark] :
         {std::pair{u"一"_s, u"甲"_s}, {u"二"_s, u"乙"_s}, {u"三"_s, u"丙"_s}}) {
        names.append(filler.repeated(100000) + mark + filler.repeated(100000));
        file += names.constLast().toUtf8() + "\r\n";
    }
    DrawFixture f(file);
    QCOMPARE(f.state.nameCount(), 3);
    // From a count of 1 the 25th and last tick falls due with the reveal, at 5000 ms.
    f.state.setFlickerCount(1);

    // A tick source whose draws make the reveal and that tick both change the band.
    const auto drawsFrom = [](quorava::DrawRandom random) {
        QList<qint64> draws; // the choice, then ticks 1 to 25
        for (int i = 0; i < 26; ++i) {
            random.reseed();
            draws.append(random.randomInRange(1, 3));
        }
        return draws;
    };
    QList<qint64> draws;
    for (quint32 step = 1; step < 1000; ++step) {
        quorava::processDrawRandom() =
            quorava::DrawRandom([step, t = quint32(0)]() mutable { return t += step; });
        draws = drawsFrom(quorava::processDrawRandom());
        if (draws[24] != draws[0] && draws[25] != draws[0])
            break;
    }
    QVERIFY(draws[24] != draws[0] && draws[25] != draws[0]);

    QStringList heard;
    const auto name = [&names](qint64 number) { return names[int(number - 1)]; };
    f.draw([&](DrawWindow *draw) {
        auto *band = draw->findChild<EngravedLabel *>(u"标签1"_s);
        listen(band, draw->findChild<QLineEdit *>(u"编辑框1"_s), heard);
        QCOMPARE(f.state.chosenName(), std::optional<QString>(name(draws[0])));
        for (int tick = 1; tick <= 24; ++tick) {
            f.clock->advanceTo(200 * tick);
            QCOMPARE(band->text(), name(draws[tick]));
            const QString shown = band->shownText();
            QVERIFY2(shown.size() < 100, qPrintable(QString::number(shown.size())));
            QVERIFY(shown.contains(name(draws[tick])[100000]));
        }
        heard.clear();
        f.clock->advanceTo(4999);
        QCOMPARE(DrawFixture::statusLine(draw), u"正在随机抽选中..."_s);
        f.clock->advanceTo(5000);
        QCOMPARE(DrawFixture::statusLine(draw), u"同学，别看了就是你！"_s);
        QCOMPARE(band->text(), name(draws[25]));
        const auto announced = [&](qint64 number) { return quorava::announcedName(name(number)); };
        QCOMPARE(heard, (QStringList{u"同学，别看了就是你！"_s, announced(draws[0]),
                                     announced(draws[25])}));
        QVERIFY(announced(draws[0]).size() <= quorava::kAnnouncedNameClusters + 1);
        // The flicker has stopped; the band keeps the last tick's name.
        f.clock->advanceTo(6000);
        QCOMPARE(band->text(), name(draws[25]));
        QCOMPARE(f.state.flickerCount(), 0);
    });
}

QTEST_MAIN(TestLongNames)
#include "test_long_names.moc"
