// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#include "support/virtual_draw_clock.h"
#include "windows/draw/draw_timers.h"

#include <QTest>

#include <functional>
#include <limits>
#include <memory>

using namespace quorava;

namespace {

using Tick = QPair<qint64, int>; // (time of delivery, timer id)
using Ticks = QList<Tick>;

// Timers on a virtual clock, with every delivered tick recorded.
struct Fixture {
    // The timers are built from this clock, so it is declared first: members are constructed in
    // declaration order and destroyed in reverse, so the clock exists for the whole life of the
    // timers.
    VirtualDrawClock clock;
    DrawTimers timers{clock};
    // Each delivered tick is stored with the virtual time at delivery, not its due time, so an
    // overdue tick shows the late time at which it actually arrived.
    Ticks ticks;
    // An optional extra hook run after the tick is recorded, so inside it ticks.size() already
    // counts the current tick; tests use it to write periods or stop everything from inside a
    // tick.
    std::function<void(int id)> onTick;

    Fixture()
    {
        // The handler is installed before any timer is created, so even the first tick of a new
        // timer is recorded.
        timers.setTickHandler([this](int id) {
            ticks.append({clock.nowMs(), id});
            if (onTick)
                onTick(id);
        });
    }
};

// Builds the expected ticks of one timer, from first to last inclusive in steps of step; for
// example every(0, 270, 200, 1000) gives 270, 470, 670 and 870, and first > last gives an empty
// list.
Ticks every(int id, qint64 first, qint64 step, qint64 last)
{
    Ticks out;
    for (qint64 t = first; t <= last; t += step)
        out.append({t, id});
    return out;
}

} // namespace

// Each private slot is a test; a slot ending in _data supplies the rows that QTest feeds to the
// slot of the same name without the suffix.
class TestDrawTimers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void creationStartsCounting_data();
    void creationStartsCounting();
    void equalWriteKeepsRhythm_data();
    void equalWriteKeepsRhythm();
    void otherWriteRestartsFromTheWrite_data();
    void otherWriteRestartsFromTheWrite();
    void zeroOrNegativeStops_data();
    void zeroOrNegativeStops();
    void tiesGoInCreationOrder();
    void tiesAfterRestartsGoInStartOrder();
    void overdueTicksComeOneByOneInDueOrder();
    void writeInsideOverdueTickAppliesToTheRest();
    void writeInsideTickHandler_data();
    void writeInsideTickHandler();
    void earlyWakeDeliversNothing();
    void stopAllIsForGood();
    void stopAllInsideTickDropsTicksDueWithIt();
    void destructionCancelsTheWake();
};

void TestDrawTimers::creationStartsCounting_data()
{
    QTest::addColumn<qint64>("createdAt");
    QTest::addColumn<int>("period");
    QTest::addColumn<Ticks>("expected");

    QTest::newRow("at 0") << qint64(0) << 200 << every(0, 200, 200, 1000);
    // Counting starts at creation, not at time zero: created at 70 with period 200, the timer
    // ticks at 270, 470, 670 and 870.
    QTest::newRow("later") << qint64(70) << 200 << every(0, 270, 200, 1000);
    QTest::newRow("1 ms") << qint64(0) << 1 << every(0, 1, 1, 1000);
    // A zero or negative period creates a timer that is stopped from the start, and its period
    // reads back as 0.
    QTest::newRow("period 0 is stopped") << qint64(0) << 0 << Ticks{};
    QTest::newRow("negative period is stopped") << qint64(0) << -5 << Ticks{};
}

void TestDrawTimers::creationStartsCounting()
{
    QFETCH(qint64, createdAt);
    QFETCH(int, period);
    QFETCH(Ticks, expected);

    Fixture f;
    f.clock.advanceTo(createdAt);
    // The first timer created gets id 0.
    QCOMPARE(f.timers.create(period), 0);
    QCOMPARE(f.timers.period(0), std::max(period, 0));
    f.clock.advanceTo(1000);
    QCOMPARE(f.ticks, expected);
}

void TestDrawTimers::equalWriteKeepsRhythm_data()
{
    QTest::addColumn<int>("period");
    QTest::addColumn<qint64>("writeAt");
    QTest::addColumn<int>("written");
    QTest::addColumn<Ticks>("expected");

    QTest::newRow("running, at once") << 200 << qint64(0) << 200 << every(0, 200, 200, 1000);
    // Writing the period a running timer already has never restarts it: even a write at 399 leaves
    // the tick at 400 in place.
    QTest::newRow("running, between ticks")
        << 200 << qint64(150) << 200 << every(0, 200, 200, 1000);
    QTest::newRow("running, just before a tick")
        << 200 << qint64(399) << 200 << every(0, 200, 200, 1000);
    QTest::newRow("running, at a tick") << 200 << qint64(400) << 200 << every(0, 200, 200, 1000);
    // A stopped timer that is given 0 or a negative value stays stopped.
    QTest::newRow("stopped, 0 written") << 0 << qint64(150) << 0 << Ticks{};
    QTest::newRow("stopped, negative written") << 0 << qint64(150) << -1 << Ticks{};
}

void TestDrawTimers::equalWriteKeepsRhythm()
{
    QFETCH(int, period);
    QFETCH(qint64, writeAt);
    QFETCH(int, written);
    QFETCH(Ticks, expected);

    Fixture f;
    const int id = f.timers.create(period);
    f.clock.advanceTo(writeAt);
    f.timers.setPeriod(id, written);
    QCOMPARE(f.timers.period(id), period);
    f.clock.advanceTo(1000);
    QCOMPARE(f.ticks, expected);
}

void TestDrawTimers::otherWriteRestartsFromTheWrite_data()
{
    QTest::addColumn<int>("period");
    QTest::addColumn<qint64>("writeAt");
    QTest::addColumn<QList<int>>("writes"); // written one after another at writeAt
    QTest::addColumn<Ticks>("expected");

    const Ticks before = every(0, 200, 200, 400); // ticks of the 200 ms timer up to 450
    // A write of 300 at 450 restarts counting from the write, so the first new tick comes at 750.
    QTest::newRow("longer") << 200 << qint64(450) << QList<int>{300}
                            << before + every(0, 750, 300, 2000);
    QTest::newRow("shorter") << 200 << qint64(450) << QList<int>{50}
                             << before + every(0, 500, 50, 2000);
    // The second write is compared with the current period 300, not the period at creation, so it
    // counts as a change: the restart from 450 gives 650, not the old grid's 600.
    QTest::newRow("away and back restarts")
        << 200 << qint64(450) << QList<int>{300, 200} << before + every(0, 650, 200, 2000);
    QTest::newRow("stopped and started again")
        << 200 << qint64(450) << QList<int>{0, 200} << before + every(0, 650, 200, 2000);
    QTest::newRow("stopped from the start, then started")
        << 0 << qint64(450) << QList<int>{200} << every(0, 650, 200, 2000);
}

void TestDrawTimers::otherWriteRestartsFromTheWrite()
{
    QFETCH(int, period);
    QFETCH(qint64, writeAt);
    QFETCH(QList<int>, writes);
    QFETCH(Ticks, expected);

    Fixture f;
    const int id = f.timers.create(period);
    f.clock.advanceTo(writeAt);
    for (int written : writes)
        f.timers.setPeriod(id, written);
    QCOMPARE(f.timers.period(id), writes.last());
    f.clock.advanceTo(2000);
    QCOMPARE(f.ticks, expected);
}

void TestDrawTimers::zeroOrNegativeStops_data()
{
    QTest::addColumn<int>("written");
    QTest::newRow("0") << 0;
    QTest::newRow("-1") << -1;
    // Even the most negative int is taken as a stop.
    QTest::newRow("most negative") << std::numeric_limits<int>::min();
}

void TestDrawTimers::zeroOrNegativeStops()
{
    QFETCH(int, written);

    Fixture f;
    const int id = f.timers.create(200);
    f.clock.advanceTo(300);
    f.timers.setPeriod(id, written);
    QCOMPARE(f.timers.period(id), 0);
    // Once no timer runs, no wake is left pending on the clock.
    QVERIFY(!f.clock.pendingWake());
    f.clock.advanceTo(5000);
    QCOMPARE(f.ticks, (Ticks{{200, id}}));
}

void TestDrawTimers::tiesGoInCreationOrder()
{
    // Like the draw window: a 5000 ms timer created before a 200 ms one, at the same moment.
    Fixture f;
    const int slow = f.timers.create(5000);
    const int fast = f.timers.create(200);
    f.clock.advanceTo(5000);
    // 25 ticks of the fast timer (200 to 5000) plus one of the slow timer; at 5000 the slow timer,
    // created first, comes before the fast one.
    QCOMPARE(f.ticks.size(), 26);
    QCOMPARE(f.ticks.mid(23), (Ticks{{4800, fast}, {5000, slow}, {5000, fast}}));

    // The other way round, the fast timer wins the tie.
    Fixture g;
    const int fastFirst = g.timers.create(200);
    const int slowSecond = g.timers.create(5000);
    g.clock.advanceTo(5000);
    QCOMPARE(g.ticks.mid(24), (Ticks{{5000, fastFirst}, {5000, slowSecond}}));
}

void TestDrawTimers::tiesAfterRestartsGoInStartOrder()
{
    // Restarted at the same moment, the timer restarted first falls due first, whatever the
    // creation order.
    Fixture f;
    const int a = f.timers.create(100);
    const int b = f.timers.create(100);
    f.clock.advanceTo(50);
    // b is restarted before a, so at 150 and at 250 b comes first although a was created first.
    f.timers.setPeriod(b, 0);
    f.timers.setPeriod(b, 100);
    f.timers.setPeriod(a, 0);
    f.timers.setPeriod(a, 100);
    f.clock.advanceTo(250);
    QCOMPARE(f.ticks, (Ticks{{150, b}, {150, a}, {250, b}, {250, a}}));
}

void TestDrawTimers::overdueTicksComeOneByOneInDueOrder()
{
    Fixture f;
    const int a = f.timers.create(100);
    const int b = f.timers.create(250);
    // Time moves on without any wake being delivered; a is due at 100 to 600 (six ticks) and b at
    // 250 and 500 (two ticks).
    f.clock.stallBy(600); // the thread was busy: six ticks of a and two of b are overdue
    QVERIFY(f.ticks.isEmpty());

    const int wakesBefore = f.clock.wakesDelivered();
    // Advancing by zero delivers the pending wake at the current time, which sets off the overdue
    // ticks one wake at a time.
    f.clock.advanceBy(0);
    // In the order they fell due (100, 200, 250, 300, 400, 500, 500, 600), all late at 600.
    QCOMPARE(
        f.ticks,
        (Ticks{{600, a}, {600, a}, {600, b}, {600, a}, {600, a}, {600, a}, {600, b}, {600, a}}));
    QCOMPARE(f.clock.wakesDelivered() - wakesBefore, 8); // one tick a wake
    // The rhythm is kept: the next ticks are on the original grid.
    f.ticks.clear();
    f.clock.advanceTo(800);
    // The next ticks stay on the grid counted from creation (700, 750, 800) instead of restarting
    // from the late delivery at 600.
    QCOMPARE(f.ticks, (Ticks{{700, a}, {750, b}, {800, a}}));
}

void TestDrawTimers::writeInsideOverdueTickAppliesToTheRest()
{
    Fixture f;
    const int a = f.timers.create(100);
    f.onTick = [&](int id) {
        // On the second overdue tick the timer stops itself, so the eight ticks still overdue (300
        // to 1000) are dropped.
        if (f.ticks.size() == 2)
            f.timers.setPeriod(id, 0);
    };
    f.clock.stallBy(1000);
    f.clock.advanceBy(0);
    QCOMPARE(f.ticks, (Ticks{{1000, a}, {1000, a}}));
    QVERIFY(!f.clock.pendingWake());
}

void TestDrawTimers::writeInsideTickHandler_data()
{
    QTest::addColumn<int>("ownWrite");   // what the first timer writes to itself on its tick
    // The value -2 stands for skipping the second write, since zero and other negative values are
    // real writes that stop the timer.
    QTest::addColumn<int>("otherWrite"); // ... and to the second timer (-2: nothing)
    QTest::addColumn<Ticks>("expected");

    // Timer 0 has 300 ms, timer 1 has 200 ms; the writes happen on timer 0's first tick (300).
    const Ticks upTo300{{200, 1}, {300, 0}};
    QTest::newRow("own equal period keeps rhythm")
        << 300 << -2
        << upTo300 + Ticks{{400, 1}, {600, 0}, {600, 1}, {800, 1}, {900, 0}, {1000, 1}};
    // Writing 0 on its own tick makes timer 0 a one-shot: it never ticks again, while timer 1 goes
    // on.
    QTest::newRow("own period 0: once only")
        << 0 << -2 << upTo300 + Ticks{{400, 1}, {600, 1}, {800, 1}, {1000, 1}};
    // At 800 the timer running since creation goes before the one restarted at 300.
    QTest::newRow("own new period, counted from the tick")
        << 250 << -2
        << upTo300 + Ticks{{400, 1}, {550, 0}, {600, 1}, {800, 1}, {800, 0}, {1000, 1}};
    // Timer 1 is restarted at 300 with period 350, so its tick at 400 is gone and it next ticks at
    // 650 and 1000.
    QTest::newRow("other timer restarted from the tick")
        << 300 << 350 << upTo300 + Ticks{{600, 0}, {650, 1}, {900, 0}, {1000, 1}};
    QTest::newRow("other timer stopped") << 300 << 0 << upTo300 + Ticks{{600, 0}, {900, 0}};
}

void TestDrawTimers::writeInsideTickHandler()
{
    QFETCH(int, ownWrite);
    QFETCH(int, otherWrite);
    QFETCH(Ticks, expected);

    Fixture f;
    const int first = f.timers.create(300);
    const int second = f.timers.create(200);
    // The flag limits the writes to the first tick of the first timer; later ticks pass through
    // untouched.
    bool written = false;
    f.onTick = [&](int id) {
        if (id != first || written)
            return;
        written = true;
        f.timers.setPeriod(first, ownWrite);
        if (otherWrite != -2)
            f.timers.setPeriod(second, otherWrite);
    };
    f.clock.advanceTo(1000);
    QCOMPARE(f.ticks, expected);
}

void TestDrawTimers::earlyWakeDeliversNothing()
{
    Fixture f;
    const int id = f.timers.create(200);
    f.clock.advanceTo(150);
    // A wake that comes before anything is due delivers no tick and keeps the wake pending at 200.
    f.clock.wakeEarly();
    QVERIFY(f.ticks.isEmpty());
    QCOMPARE(f.clock.pendingWake(), std::optional<qint64>(200));
    f.clock.advanceTo(200);
    QCOMPARE(f.ticks, (Ticks{{200, id}}));
}

void TestDrawTimers::stopAllIsForGood()
{
    Fixture f;
    const int a = f.timers.create(100);
    const int b = f.timers.create(250);
    f.clock.advanceTo(250);
    const Ticks before = f.ticks;
    QCOMPARE(before, (Ticks{{100, a}, {200, a}, {250, b}}));

    f.timers.stopAll();
    QVERIFY(f.timers.isStoppedForGood());
    QCOMPARE(f.timers.period(a), 0);
    QCOMPARE(f.timers.period(b), 0);
    QVERIFY(!f.clock.pendingWake());

    // Nothing brings the timers back: not a write, not a new timer.
    f.timers.setPeriod(a, 100);
    const int c = f.timers.create(10);
    QCOMPARE(f.timers.period(a), 0);
    QCOMPARE(f.timers.period(c), 0);
    f.clock.stallBy(1000);
    f.clock.advanceTo(100000);
    QCOMPARE(f.ticks, before);
}

void TestDrawTimers::stopAllInsideTickDropsTicksDueWithIt()
{
    Fixture f;
    const int a = f.timers.create(100);
    // Both timers fall due at 100; the first tick calls stopAll, so the second timer's tick at the
    // same moment is dropped along with every later one.
    f.timers.create(100);
    f.onTick = [&](int) { f.timers.stopAll(); };
    f.clock.advanceTo(1000);
    QCOMPARE(f.ticks, (Ticks{{100, a}}));
}

void TestDrawTimers::destructionCancelsTheWake()
{
    VirtualDrawClock clock;
    int ticks = 0;
    {
        // The timers live only inside this block while the clock outlives them, so the
        // destructor's effect on the clock can be checked.
        DrawTimers timers(clock);
        timers.setTickHandler([&](int) { ++ticks; });
        timers.create(100);
        clock.advanceTo(100);
        // After the tick at 100, the wake for 200 is pending.
        QVERIFY(clock.pendingWake());
    }
    QVERIFY(!clock.pendingWake());
    clock.wakeEarly(); // the handler was taken back: nothing left to call
    clock.advanceTo(1000);
    // Only the tick at 100 was delivered; the wake for 200 was cancelled with the timers.
    QCOMPARE(ticks, 1);
}

// Runs the tests with a non-GUI application object, which is enough because only timers and event
// delivery are used.
QTEST_GUILESS_MAIN(TestDrawTimers)
#include "test_draw_timers.moc"
