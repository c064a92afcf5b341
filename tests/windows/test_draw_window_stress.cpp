// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

// The draw window opened and closed many times, by Esc and by "返回上一页", at instants
// around the reveal: no tick is handled once the window is closed, and nothing is left.
#include "support/draw_window_fixture.h"

#include "windows/draw_window.h"
#include "windows/engraved_label.h"
#include "windows/name_list_model.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using quorava::DrawWindow;

namespace {

const QByteArray kNames = QByteArrayLiteral("Alice\r\nBob\r\nCarol\r\n");

int liveDrawWindows()
{
    int count = 0;
    for (QWidget *widget : QApplication::allWidgets())
        count += qobject_cast<DrawWindow *>(widget) != nullptr;
    return count;
}

struct Shown {
    QString band;
    QString status;
    bool operator==(const Shown &) const = default;
};

Shown shownBy(DrawWindow *draw)
{
    return {draw->findChild<quorava::EngravedLabel *>(u"标签1"_s)->text(),
            draw->findChild<QLineEdit *>(u"编辑框1"_s)->text()};
}

void closeBy(DrawWindow *draw, int way)
{
    switch (way) {
    case 0:
        QTest::keyClick(draw, Qt::Key_Escape);
        break;
    case 1:
        QTest::keyClick(draw->findChild<QWidget *>(u"按钮2"_s), Qt::Key_Escape);
        break;
    default:
        QTest::mouseClick(draw->findChild<QPushButton *>(u"按钮1"_s), Qt::LeftButton);
        break;
    }
}

} // namespace

class TestDrawWindowStress : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void manyOpeningsOnTheVirtualClock();
    void closingAroundTheRevealOnRealTimers();
};

void TestDrawWindowStress::manyOpeningsOnTheVirtualClock()
{
    DrawFixture f(kNames);
    quorava::VirtualDrawClock *&clock = f.clock;
    const int topLevelsBefore = int(QApplication::topLevelWidgets().size());
    QRandomGenerator random(20261211); // fixed: the same instants every run

    for (int opening = 0; opening < 300; ++opening) {
        const int way = int(random.bounded(3));
        const qint64 closeAt = 4600 + random.bounded(1000); // around the reveal at 5000
        bool checked = false;
        f.draw([&](DrawWindow *draw) {
            QVERIFY(draw);
            clock->advanceTo(closeAt);
            closeBy(draw, way);
            QVERIFY(draw->sequence().isClosed());
            QVERIFY(!clock->pendingWake()); // nothing left to wake the timers
            const Shown atClose = shownBy(draw);
            clock->advanceBy(10000); // the window is not destroyed yet: still no tick
            QCOMPARE(shownBy(draw), atClose);
            checked = true;
        });
        QVERIFY2(checked, "the draw window did not open");
        QCOMPARE(liveDrawWindows(), 0);
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(f.state.flickerCount() >= 0 && f.state.flickerCount() <= 25);
    }
    QCOMPARE(int(QApplication::topLevelWidgets().size()), topLevelsBefore);
}

void TestDrawWindowStress::closingAroundTheRevealOnRealTimers()
{
    // The production timers: close a little before, at and after the reveal. What is checked
    // holds whenever exactly the ticks arrive.
    DrawFixture f(kNames);
    DrawWindow::setClockFactoryForTesting({}); // the production clock
    for (int closeAfterMs : {4950, 5000, 5100}) {
        f.draw([&](DrawWindow *opened) {
            QPointer<DrawWindow> draw = opened;
            // Keep the window alive a while after the close: a tick would change the band.
            draw->setAttribute(Qt::WA_DeleteOnClose, false);
            QTest::qWait(closeAfterMs);
            closeBy(draw, closeAfterMs == 5000 ? 2 : 0);
            const Shown atClose = shownBy(draw);
            QTest::qWait(400);
            QVERIFY(draw);
            QCOMPARE(shownBy(draw), atClose);
            delete draw.data();
        });
        QTRY_COMPARE(liveDrawWindows(), 0);
    }
}

QTEST_MAIN(TestDrawWindowStress)
#include "test_draw_window_stress.moc"
