// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#include "app/platform_choice.h"

#include <QtTest>

#include <optional>

using namespace Qt::Literals::StringLiterals;
using Variable = std::optional<QByteArray>;

Q_DECLARE_METATYPE(Variable)

class TestPlatformChoice : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void platformToRequest_data();
    void platformToRequest();
    void windowsPlatformToRequest_data();
    void windowsPlatformToRequest();
};

void TestPlatformChoice::platformToRequest_data()
{
    QTest::addColumn<Variable>("qpaPlatform");
    QTest::addColumn<Variable>("display");
    QTest::addColumn<Variable>("requested");

    const Variable unset;
    const Variable x11 = "xcb;wayland"_ba;
    QTest::newRow("Wayland session with XWayland") << unset << Variable(":0"_ba) << x11;
    QTest::newRow("X11 session") << unset << Variable(":1.0"_ba) << x11;
    QTest::newRow("platform set empty counts as not chosen")
        << Variable(""_ba) << Variable(":0"_ba) << x11;
    QTest::newRow("no X server") << unset << unset << unset;
    QTest::newRow("DISPLAY empty") << unset << Variable(""_ba) << unset;
    QTest::newRow("the user chose Wayland") << Variable("wayland"_ba) << Variable(":0"_ba) << unset;
    QTest::newRow("the user chose offscreen") << Variable("offscreen"_ba) << unset << unset;
}

void TestPlatformChoice::platformToRequest()
{
    QFETCH(Variable, qpaPlatform);
    QFETCH(Variable, display);
    QFETCH(Variable, requested);
    QCOMPARE(quorava::platformToRequest(qpaPlatform, display), requested);
}

void TestPlatformChoice::windowsPlatformToRequest_data()
{
    QTest::addColumn<Variable>("qpaPlatform");
    QTest::addColumn<bool>("pointerInput");
    QTest::addColumn<bool>("perMonitorDpi");
    QTest::addColumn<bool>("perMonitorDpiV2");
    QTest::addColumn<Variable>("requested");

    const Variable unset;
    QTest::newRow("Windows 10 and 11: Qt's own choice") << unset << true << true << true << unset;
    QTest::newRow("Windows 8.1") << unset << true << true << false
                                 << Variable("windows:dpiawareness=2"_ba);
    QTest::newRow("Windows 8") << unset << true << false << false
                               << Variable("windows:dpiawareness=1"_ba);
    QTest::newRow("Windows 7") << unset << false << false << false
                               << Variable("windows:dpiawareness=1,nowmpointer"_ba);
    QTest::newRow("empty platform counts as not chosen")
        << Variable(""_ba) << false << false << false
        << Variable("windows:dpiawareness=1,nowmpointer"_ba);
    QTest::newRow("the user's platform stays on Windows 7")
        << Variable("offscreen"_ba) << false << false << false << unset;
}

void TestPlatformChoice::windowsPlatformToRequest()
{
    QFETCH(Variable, qpaPlatform);
    QFETCH(bool, pointerInput);
    QFETCH(bool, perMonitorDpi);
    QFETCH(bool, perMonitorDpiV2);
    QFETCH(Variable, requested);
    const quorava::WindowsFeatures features{.pointerInput = pointerInput,
                                            .perMonitorDpi = perMonitorDpi,
                                            .perMonitorDpiV2 = perMonitorDpiV2};
    QCOMPARE(quorava::windowsPlatformToRequest(qpaPlatform, features), requested);
}

QTEST_APPLESS_MAIN(TestPlatformChoice)
#include "test_platform_choice.moc"
