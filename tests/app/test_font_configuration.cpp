// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

// The font configuration read on its own thread while the application object is created, as
// at start-up: Qt then finds the fonts, and text is measured as without it.

#include "app/font_configuration.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestFontConfiguration : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fontsAreFoundAfterTheEarlyReading();
    void finishingTwiceWaitsForNothing();
};

void TestFontConfiguration::fontsAreFoundAfterTheEarlyReading()
{
    quorava::finishReadingFontConfiguration();
    QVERIFY(!QFontDatabase::families().isEmpty());
    const QFontMetrics metrics(QApplication::font());
    QVERIFY(metrics.height() > 0);
    QVERIFY(metrics.horizontalAdvance(u"名单"_s) > 0);
}

void TestFontConfiguration::finishingTwiceWaitsForNothing()
{
    quorava::finishReadingFontConfiguration();
    quorava::finishReadingFontConfiguration();
    quorava::startReadingFontConfiguration(); // a second reading finds it loaded
    quorava::finishReadingFontConfiguration();
    QVERIFY(!QFontDatabase::families().isEmpty());
}

int main(int argc, char **argv)
{
    // As the program does: the reading runs while the application object is created.
    quorava::startReadingFontConfiguration();
    QApplication application(argc, argv);
    TestFontConfiguration test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_font_configuration.moc"
