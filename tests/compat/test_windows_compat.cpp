// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

// The layer every Windows program links in: the functions newer than Windows 7, run the system's
// way (as Windows 10) or the Windows 7 way (QUORAVA_PRETEND_WINDOWS7=1), and longjmp.

#include "compat/windows/newer_windows_functions.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QtTest>

#include <windows.h>

#include <roapi.h>
#include <setjmp.h>
#include <shellscalingapi.h>
#include <synchapi.h>
#include <winstring.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

HMODULE moduleHolding(const void *address)
{
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       static_cast<LPCWSTR>(address), &module);
    return module;
}

int systemDpi()
{
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

jmp_buf jumpBack;

[[noreturn]] void jumpFromBelow(int depth)
{
    if (depth == 0)
        longjmp(jumpBack, 7);
    jumpFromBelow(depth - 1);
}

} // namespace

class TestWindowsCompat : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pretendsOnlyWhenAsked();
    void initTestCase();
    void takesTheSystemsFunctionOrTheWindows7Way();
    void dpiComesFromTheScreenAsOnWindows7();
    void waitOnAddressReturnsOrTimesOut();
    void waitOnAddressWakesItsWaiters_data();
    void waitOnAddressWakesItsWaiters();
    void coalescableTimerTicks();
    void noWinRtOnWindows7();
    void longjmpIsAPlainJump();
    void rasterOverflowOfAComplexPathIsSurvived();
};

void TestWindowsCompat::pretendsOnlyWhenAsked()
{
    const bool asked = qgetenv("QUORAVA_PRETEND_WINDOWS7") == "1";
    QCOMPARE(quorava::windows7::pretendingWindows7(), asked);
    // Wine has every function of Windows 10, so only pretending takes them away.
    QCOMPARE(quorava::windows7::hasPointerInput(), !asked);
    QCOMPARE(quorava::windows7::hasPerMonitorDpiV2(), !asked);
    if (asked)
        QVERIFY(!quorava::windows7::hasPerMonitorDpi());
}

void TestWindowsCompat::initTestCase()
{
    // The first call settles an import entry. Made here, in a function of its own, so that the
    // compiler cannot keep the entry's first value for the test below, as it may for a call.
    GetDpiForWindow(GetDesktopWindow());
    KillTimer(nullptr, SetCoalescableTimer(nullptr, 0, USER_TIMER_MAXIMUM, nullptr, 0));
}

void TestWindowsCompat::takesTheSystemsFunctionOrTheWindows7Way()
{
    // Once called, an import entry holds user32's own function, or the program's Windows 7 way.
    const HMODULE program = GetModuleHandleW(nullptr);
    const std::pair<const char *, const void *> entries[] = {
        {"GetDpiForWindow", reinterpret_cast<const void *>(&GetDpiForWindow)},
        {"SetCoalescableTimer", reinterpret_cast<const void *>(&SetCoalescableTimer)}};
    for (const auto &[name, entry] : entries) {
        if (quorava::windows7::pretendingWindows7())
            QVERIFY2(moduleHolding(entry) == program, name);
        else
            QVERIFY2(moduleHolding(entry) != program, name);
    }
}

void TestWindowsCompat::dpiComesFromTheScreenAsOnWindows7()
{
    if (!quorava::windows7::pretendingWindows7())
        QSKIP("the system's own DPI functions are in use");
    const int dpi = systemDpi();
    QCOMPARE(int(GetDpiForWindow(GetDesktopWindow())), dpi);
    UINT dpiX = 0;
    UINT dpiY = 0;
    QCOMPARE(GetDpiForMonitor(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), MDT_EFFECTIVE_DPI,
                              &dpiX, &dpiY),
             S_OK);
    QCOMPARE(int(dpiY), dpi);
    // Sizes at another DPI scale from the system's.
    QCOMPARE(GetSystemMetricsForDpi(SM_CYCAPTION, UINT(dpi)), GetSystemMetrics(SM_CYCAPTION));
    QCOMPARE(GetSystemMetricsForDpi(SM_CYCAPTION, UINT(2 * dpi)),
             2 * GetSystemMetrics(SM_CYCAPTION));
    RECT withFrame{0, 0, 400, 300};
    RECT expected = withFrame;
    QVERIFY(AdjustWindowRectExForDpi(&withFrame, WS_OVERLAPPEDWINDOW, FALSE, 0, UINT(dpi)));
    QVERIFY(AdjustWindowRectEx(&expected, WS_OVERLAPPEDWINDOW, FALSE, 0));
    QCOMPARE(withFrame.top, expected.top);
    QCOMPARE(withFrame.right, expected.right);
    // The process is as aware of DPI as its manifest or Qt made it, never per monitor.
    PROCESS_DPI_AWARENESS awareness = PROCESS_PER_MONITOR_DPI_AWARE;
    QCOMPARE(GetProcessDpiAwareness(nullptr, &awareness), S_OK);
    QVERIFY(awareness != PROCESS_PER_MONITOR_DPI_AWARE);
    QCOMPARE(
        int(GetAwarenessFromDpiAwarenessContext(GetWindowDpiAwarenessContext(GetDesktopWindow()))),
        int(awareness));
    QVERIFY(!SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2));
    QCOMPARE(GetLastError(), DWORD(ERROR_NOT_SUPPORTED));
}

void TestWindowsCompat::waitOnAddressReturnsOrTimesOut()
{
    std::atomic<LONG> value = 0;
    LONG expected = 1;
    // A value other than the one expected: back at once.
    QVERIFY(WaitOnAddress(&value, &expected, sizeof(LONG), INFINITE));
    // Nobody wakes it: the time runs out.
    expected = 0;
    SetLastError(0);
    QVERIFY(!WaitOnAddress(&value, &expected, sizeof(LONG), 20));
    QCOMPARE(GetLastError(), DWORD(ERROR_TIMEOUT));
}

void TestWindowsCompat::waitOnAddressWakesItsWaiters_data()
{
    QTest::addColumn<int>("waiters");
    QTest::addColumn<bool>("wakeAll");
    QTest::newRow("one waiter, WakeByAddressSingle") << 1 << false;
    QTest::newRow("three waiters, WakeByAddressAll") << 3 << true;
}

void TestWindowsCompat::waitOnAddressWakesItsWaiters()
{
    QFETCH(int, waiters);
    QFETCH(bool, wakeAll);
    // Threads that wait as Qt's mutexes wait, until the value has changed. Each counts itself
    // in just before it calls WaitOnAddress and out when the call returns. Left on the heap
    // should a waiter never be woken: its thread then stays blocked on it until the process ends.
    struct Waiters {
        std::atomic<LONG> value = 0;
        std::atomic<int> waiting = 0;
        std::atomic<int> returns = 0;
        std::atomic<int> woken = 0;
    };
    auto *shared = new Waiters;
    std::vector<std::thread> threads;
    for (int waiter = 0; waiter < waiters; ++waiter) {
        threads.emplace_back([shared] {
            LONG unchanged = 0;
            while (shared->value.load() == unchanged) {
                ++shared->waiting;
                WaitOnAddress(&shared->value, &unchanged, sizeof(LONG), INFINITE);
                --shared->waiting;
                ++shared->returns;
            }
            ++shared->woken;
        });
    }

    // The value changes only once every waiter sleeps, or a wake that does nothing would pass.
    // No call tells that a thread sleeps: one that has announced its wait and not come back from
    // it for 200 ms, the value unchanged, is taken to sleep in it (its way in takes
    // microseconds). A wake that works passes however late a waiter gets there: one not yet
    // asleep finds the value changed and returns at once.
    int quietSteps = 0;
    int returnsSeen = 0;
    const ULONGLONG giveUp = GetTickCount64() + 30000;
    while (quietSteps < 20 && GetTickCount64() < giveUp) {
        Sleep(10);
        const int returns = shared->returns.load();
        const bool quiet = shared->waiting.load() == waiters && returns == returnsSeen;
        quietSteps = quiet ? quietSteps + 1 : 0;
        returnsSeen = returns;
    }
    QCOMPARE(shared->woken.load(), 0);
    QVERIFY2(quietSteps == 20, "the waiters did not settle in their wait");

    shared->value = 1;
    if (wakeAll)
        WakeByAddressAll(&shared->value);
    else
        WakeByAddressSingle(&shared->value);
    if (!QTest::qWaitFor([shared, waiters] { return shared->woken.load() == waiters; }, 30000)) {
        for (std::thread &thread : threads)
            thread.detach();
        QFAIL(qPrintable(QStringLiteral("%1 of %2 waiters woken after 30 s")
                             .arg(shared->woken.load())
                             .arg(waiters)));
    }
    for (std::thread &thread : threads)
        thread.join();
    delete shared;
}

void TestWindowsCompat::coalescableTimerTicks()
{
    const UINT_PTR timer = SetCoalescableTimer(nullptr, 0, 10, nullptr, 0);
    QVERIFY(timer != 0);
    MSG message{};
    bool ticked = false;
    const ULONGLONG giveUp = GetTickCount64() + 10000;
    while (!ticked && GetTickCount64() < giveUp) {
        if (PeekMessageW(&message, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE))
            ticked = message.wParam == timer;
        else
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_TIMER);
    }
    KillTimer(nullptr, timer);
    QVERIFY(ticked);
}

void TestWindowsCompat::noWinRtOnWindows7()
{
    if (!quorava::windows7::pretendingWindows7())
        QSKIP("WinRT is there");
    HSTRING_HEADER header{};
    HSTRING name = nullptr;
    const wchar_t className[] = L"Windows.UI.ViewManagement.UIViewSettings";
    QVERIFY(
        FAILED(WindowsCreateStringReference(className, UINT32(wcslen(className)), &header, &name)));
    void *factory = &header;
    QVERIFY(FAILED(RoGetActivationFactory(name, IID_IUnknown, &factory)));
    QCOMPARE(factory, nullptr);
}

void TestWindowsCompat::longjmpIsAPlainJump()
{
    if constexpr (sizeof(void *) == 4)
        QSKIP("32-bit longjmp unwinds no frame of this program's");
    // Every longjmp of the program, Qt's and the libraries' too, is the program's own.
    QCOMPARE(moduleHolding(reinterpret_cast<const void *>(&longjmp)), GetModuleHandleW(nullptr));
    volatile int jumps = 0;
    const int value = setjmp(jumpBack);
    if (value == 0) {
        jumps = jumps + 1;
        jumpFromBelow(20);
    }
    QCOMPARE(value, 7);
    QCOMPARE(jumps, 1);
}

void TestWindowsCompat::rasterOverflowOfAComplexPathIsSurvived()
{
    // A path of thousands of random edges filled at a large size crosses more cells than Qt's
    // rasterizer holds at once: it jumps back out of its inner loop (longjmp) and draws the
    // part again in smaller bands, many times over.
    QPainterPath path;
    QRandomGenerator random(20261213);
    constexpr int size = 3000;
    path.moveTo(size / 2, size / 2);
    for (int edge = 0; edge < 400; ++edge)
        path.lineTo(random.bounded(double(size)), random.bounded(double(size)));
    path.closeSubpath();
    QImage picture(size, size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, Qt::black);
    painter.end();
    // The path covers much of the picture, and leaves much of it white.
    int dark = 0, samples = 0;
    for (int y = 0; y < size; y += 40)
        for (int x = 0; x < size; x += 40, ++samples)
            dark += qGray(picture.pixel(x, y)) < 128;
    QVERIFY2(dark > samples / 10 && dark < samples * 9 / 10, qPrintable(QString::number(dark)));
}

QTEST_MAIN(TestWindowsCompat)
#include "test_windows_compat.moc"
