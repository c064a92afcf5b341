// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

// The revealed name is bold in the band at its 96 px, as the status line's 29 px are, whatever
// face draws it: one with a bold of its own or one without (WenQuanYi Micro Hei, the Chinese
// face most Linux machines have), for which Qt's FreeType engine makes the bold itself.
#include "support/draw_window_fixture.h"

#include "app/qt_environment.h"
#include "windows/draw_window.h"
#include "windows/engraved_label.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <QtTest>

#include <cmath>

using namespace Qt::Literals::StringLiterals;
using quorava::EngravedLabel;

namespace {

const QColor kPink(255, 128, 192);

// The mean width of the black strokes in a picture of the band: twice their area over the
// length of their edges. Over pink and white alike, black ink of coverage a leaves 255 (1 - a)
// of red.
double strokeWidth(const QImage &picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const auto ink = [&image](int x, int y) { return 1.0 - qRed(image.pixel(x, y)) / 255.0; };
    double area = 0;
    double edges = 0;
    for (int y = 0; y + 1 < image.height(); ++y) {
        for (int x = 0; x + 1 < image.width(); ++x) {
            area += ink(x, y);
            edges += std::abs(ink(x + 1, y) - ink(x, y)) + std::abs(ink(x, y + 1) - ink(x, y));
        }
    }
    return edges > 0 ? 2 * area / edges : 0;
}

// The faces that draw `text` in `font`, as a layout falls back from face to face.
QStringList facesDrawing(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList faces;
    for (const QGlyphRun &run : layout.glyphRuns())
        faces.append(run.rawFont().familyName() + u' ' + run.rawFont().styleName());
    return faces;
}

} // namespace

class TestBoldBand : public QObject {
    Q_OBJECT
public:
    // As the program starts: its environment for Qt is set before the application object.
    static void initMain() { quorava::setUpQtEnvironment(); }

private Q_SLOTS:
    void theRevealedNameIsBold_data();
    void theRevealedNameIsBold();
};

void TestBoldBand::theRevealedNameIsBold_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("face"); // empty: the face the draw window asks for
    QTest::newRow("Chinese, as the draw window asks") << u"刘一鸣"_s << QString();
    QTest::newRow("Chinese in a face without a bold") << u"刘一鸣"_s << u"WenQuanYi Micro Hei"_s;
    QTest::newRow("Chinese in a face with a bold") << u"刘一鸣"_s << u"Noto Sans CJK SC"_s;
    QTest::newRow("Latin, as the draw window asks") << u"Alice"_s << QString();
}

// Against the same name drawn by a band of regular weight, the revealed name's strokes are at
// least a quarter wider (a bold face's or a synthesized bold's are about half as wide again).
void TestBoldBand::theRevealedNameIsBold()
{
    QFETCH(QString, name);
    QFETCH(QString, face);
    if (!face.isEmpty() && !QFontDatabase::families().contains(face))
        QSKIP(qPrintable(face + u" is not installed"_s));

    DrawFixture f("\xEF\xBB\xBF"_ba + name.toUtf8() + "\r\n");
    QImage revealed;
    QFont font;
    f.draw([&](quorava::DrawWindow *draw) {
        auto *band = draw->findChild<EngravedLabel *>(u"标签1"_s);
        if (!face.isEmpty()) {
            QFont inFace = band->font();
            inFace.setFamilies({face});
            band->setFont(inFace);
        }
        f.clock->advanceTo(5000);
        QCOMPARE(DrawFixture::statusLine(draw), u"同学，别看了就是你！"_s);
        QCOMPARE(band->text(), name);
        font = band->font();
        revealed = band->grab().toImage();
    });
    QVERIFY(!revealed.isNull());
    QCOMPARE(font.weight(), QFont::Bold);
    QCOMPARE(font.pixelSize(), 96);
    const QStringList faces = facesDrawing(name, font);
    if (!face.isEmpty())
        QVERIFY2(faces.constFirst().startsWith(face), qPrintable(faces.join(u", ")));

    EngravedLabel regular;
    QFont regularFont = font;
    regularFont.setWeight(QFont::Normal);
    regular.setFont(regularFont);
    regular.setBackground(kPink);
    regular.resize(revealed.deviceIndependentSize().toSize());
    regular.setText(name);
    const double bold = strokeWidth(revealed);
    const double plain = strokeWidth(regular.grab().toImage());
    QVERIFY(plain > 0);
    QVERIFY2(bold >= 1.25 * plain,
             qPrintable(u"strokes %1 px wide, %2 px in regular weight, in "_s.arg(bold, 0, 'f', 2)
                            .arg(plain, 0, 'f', 2) +
                        faces.join(u", ")));
}

QTEST_MAIN(TestBoldBand)
#include "test_bold_band.moc"
