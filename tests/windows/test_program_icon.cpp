// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

// The windows' icon offers the badge at each size a title bar or a task bar asks for, at one
// and at two device pixels per point, without scaling a picture.

#include "windows/program_icon.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestProgramIcon : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The badge is offered at seven sizes, from 16 to 256 pixels.
    void offersEverySize();
    void drawsTheExactPicture_data();
    void drawsTheExactPicture();
};

void TestProgramIcon::offersEverySize()
{
    QList<QSize> expected;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        expected.append(QSize(size, size));
    QList<QSize> offered = quorava::programIcon().availableSizes();
    // Sorted by width so that the comparison does not depend on the order availableSizes reports.
    std::sort(offered.begin(), offered.end(),
              [](QSize a, QSize b) { return a.width() < b.width(); });
    QCOMPARE(offered, expected);
}

// Each row pairs a requested size and pixel ratio with the resource that must come out unchanged:
// 16 points at 2x needs 32 device pixels and so expects the 32 px file, while 24 at 2x and 48 at
// 1x both need 48 and expect the ICO.
void TestProgramIcon::drawsTheExactPicture_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<qreal>("devicePixelRatio");
    QTest::addColumn<QString>("picture");

    const struct {
        int size;
        qreal ratio;
        const char16_t *picture;
    } rows[] = {
        {16, 1, u":/icons/quorava_16.png"},
        {16, 2, u":/icons/quorava_32.png"},
        {24, 1, u":/icons/quorava_24.png"},
        {24, 2, u":/quorava.ico"},
        {32, 1, u":/icons/quorava_32.png"},
        {32, 2, u":/icons/quorava_64.png"},
        {48, 1, u":/quorava.ico"},
        {64, 2, u":/icons/quorava_128.png"},
        {128, 2, u":/icons/quorava_256.png"},
        {256, 1, u":/icons/quorava_256.png"},
    };
    for (const auto &row : rows) {
        QTest::addRow("%d px at %gx", row.size, row.ratio)
            << row.size << row.ratio << QString::fromUtf16(row.picture);
    }
}

void TestProgramIcon::drawsTheExactPicture()
{
    QFETCH(int, size);
    QFETCH(qreal, devicePixelRatio);
    QFETCH(QString, picture);

    // Both sides are converted to one format so that only their pixels are compared; a null image
    // means the resource is not in the binary.
    QImage expected = QImage(picture).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QVERIFY2(!expected.isNull(), qPrintable(picture + u" is not compiled in"_s));
    // Gives the expected image the same ratio the drawn pixmap must have.
    expected.setDevicePixelRatio(devicePixelRatio);
    const QPixmap drawn = quorava::programIcon().pixmap(QSize(size, size), devicePixelRatio);
    QCOMPARE(drawn.devicePixelRatio(), devicePixelRatio);
    QCOMPARE(drawn.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), expected);
}

QTEST_MAIN(TestProgramIcon)
#include "test_program_icon.moc"
