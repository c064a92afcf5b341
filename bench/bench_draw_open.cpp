// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

// The draw on a 1920 x 1080 screen with names of any length, each figure beside its goal:
// - the main window's list: its first paint after the import, then scrolled sideways and
//   down, each step repainted at once;
// - the draw window from the roll-call click to its first frame, first opening and later
//   ones (picture cached);
// - a whole draw on the real timers: each flicker tick and the reveal from the timer's wake
//   to the band painted (and the CPU time that takes, which other work on the machine does
//   not stretch), the time of the reveal after the window's creation, the longest
//   time the program leaves its events waiting (a 1 ms heartbeat's longest gap), and the CPU
//   it uses once both timers have stopped.
//
//   bench_draw_open [--openings N]      every case, each in a fresh process of its own:
//                                       three ordinary names, two names of 200,000 and two
//                                       of 1,000,000 Chinese characters, 2,000 names of 5,000
//   bench_draw_open --case NAMES LENGTH [--openings N]
//                                       one case: NAMES names of LENGTH Chinese characters
//                                       (LENGTH 0: the three ordinary names)
// Run it from a Release build. Times are wall-clock milliseconds unless said otherwise.
#include "app/state/program_state.h"
#include "windows/draw_window.h"
#include "windows/main_window.h"
#include "windows/open_file_dialog.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

using Clock = std::chrono::steady_clock;

double msBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// CPU time of the calling thread: what a piece of work costs, whatever else the machine runs.
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double worst(const std::vector<double> &values)
{
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

// One figure, its goal and whether it is met.
void report(const char *what, double ms, const char *goal, bool met)
{
    std::printf("  %-58s %9.1f ms   goal %-12s %s\n", what, ms, goal, met ? "met" : "MISSED");
}

// `count` names of `length` GB2312 characters in GBK, CR LF after each; the names differ.
QByteArray chineseNames(int count, int length)
{
    QByteArray bytes;
    bytes.reserve(qsizetype(count) * (2 * qsizetype(length) + 2));
    quint32 state = 20261211;
    for (int name = 0; name < count; ++name) {
        for (int i = 0; i < length; ++i) {
            state = state * 1103515245u + 12345u;
            // Level 1 of GB2312: rows 0xB0 to 0xD7, cells 0xA1 to 0xFE (row 0xD7 ends at 0xF9).
            const int row = 0xB0 + int((state >> 8) % 39);
            const int cell = 0xA1 + int((state >> 16) % 89);
            bytes.append(char(row));
            bytes.append(char(cell));
        }
        bytes.append("\r\n");
    }
    return bytes;
}

// Records, while a draw window is open, when it was created, when each wake of its timers
// began and ended, what the status line said after it, and when the band finished painting.
class DrawWatch : public QObject {
public:
    struct Wake {
        Clock::time_point start;
        Clock::time_point end;
        bool revealed = false; // the status line turned to the reveal's text in this wake
        std::optional<Clock::time_point> bandPainted;
        double cpuStartMs = 0; // the UI thread's CPU time at the start and once painted
        double cpuDoneMs = 0;
    };
    std::optional<Clock::time_point> created;
    std::optional<Clock::time_point> firstFrame;
    std::vector<Wake> wakes;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::ChildAdded:
            if (!created && qobject_cast<quorava::DrawWindow *>(watched))
                created = Clock::now();
            return false;
        case QEvent::Timer:
            // The draw clock's wake: a precise single-shot QTimer.
            if (auto *timer = qobject_cast<QTimer *>(watched);
                timer && timer->isSingleShot() && timer->timerType() == Qt::PreciseTimer) {
                const bool revealedBefore = statusLine() == kRevealText;
                Wake wake;
                wake.start = Clock::now();
                wake.cpuStartMs = threadCpuMs();
                watched->event(event);
                wake.end = Clock::now();
                wake.cpuDoneMs = threadCpuMs();
                wake.revealed = !revealedBefore && statusLine() == kRevealText;
                wakes.push_back(wake);
                return true;
            }
            return false;
        case QEvent::Paint:
            if (watched->objectName() == u"标签1"_s) {
                watched->event(event);
                if (!wakes.empty() && !wakes.back().bandPainted) {
                    wakes.back().bandPainted = Clock::now();
                    wakes.back().cpuDoneMs = threadCpuMs();
                }
                return true;
            }
            if (!m_framePending && qobject_cast<quorava::DrawWindow *>(watched)) {
                // The frame is out once the window and all its controls have painted and
                // the backing store is flushed: the next turn of the event loop.
                m_framePending = true;
                QTimer::singleShot(0, this, [this] { firstFrame = Clock::now(); });
            }
            return false;
        default:
            return false;
        }
    }

private:
    static QString statusLine()
    {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *draw = qobject_cast<quorava::DrawWindow *>(top))
                if (auto *line = draw->findChild<QLineEdit *>(u"编辑框1"_s))
                    return line->text();
        return {};
    }

    static inline const QString kRevealText = u"同学，别看了就是你！"_s;
    bool m_framePending = false;
};

// Scrolls `bar` from one end to the other in `step`s, repainting the list at each; the time
// of each repaint in ms.
std::vector<double> scrollThrough(QTableView *list, QScrollBar *bar, int step)
{
    std::vector<double> ms;
    for (int value = bar->minimum(); value <= bar->maximum(); value += step) {
        bar->setValue(value);
        const Clock::time_point start = Clock::now();
        list->viewport()->repaint();
        ms.push_back(msBetween(start, Clock::now()));
    }
    bar->setValue(bar->minimum());
    return ms;
}

void wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

int runCase(QApplication &application, const QTemporaryDir &dir, int count, int length,
            int openings)
{
    quorava::ProgramState state;
    quorava::MainWindow window(state);
    const QString names = dir.filePath(u"names.txt"_s);
    {
        QFile file(names);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        // Length 0: three ordinary names, 张三 李四 王五.
        file.write(length == 0 ? QByteArray("\xD5\xC5\xC8\xFD\r\n\xC0\xEE\xCB\xC4\r\n"
                                            "\xCD\xF5\xCE\xE5\r\n")
                               : chineseNames(count, length));
    }
    quorava::OpenFileDialog::setAnswererForTesting(
        [&names](const quorava::OpenFileDialog &) -> std::optional<QString> { return names; });
    window.show();
    // As in real use, the window has been up for a moment before the first click (its
    // controls appear when it is first exposed).
    wait(1500);
    auto *importButton = window.findChild<QPushButton *>(u"按钮_导入"_s);
    auto *rollCallButton = window.findChild<QPushButton *>(u"按钮_点名"_s);
    auto *list = window.findChild<QTableView *>(u"超级列表框1"_s);
    if (!importButton || !rollCallButton || !list)
        return 1;
    importButton->click();
    if (state.nameCount() != (length == 0 ? 3 : count)) {
        std::printf("  the import gave %lld names\n", static_cast<long long>(state.nameCount()));
        return 1;
    }

    if (length == 0)
        std::printf("three ordinary names (张三, 李四, 王五):\n");
    else
        std::printf("%d names of %d Chinese characters:\n", count, length);

    // The list's first paint after the import, then the list scrolled sideways (the names
    // column is out of view at first) and down.
    {
        const Clock::time_point start = Clock::now();
        list->viewport()->repaint();
        const double ms = msBetween(start, Clock::now());
        report("list, first paint after the import", ms, "<= 100", ms <= 100);
    }
    std::vector<double> scrolling = scrollThrough(list, list->horizontalScrollBar(), 8);
    const std::vector<double> down = scrollThrough(list, list->verticalScrollBar(), 1);
    scrolling.insert(scrolling.end(), down.begin(), down.end());
    report("list scrolled, median repaint of a step", median(scrolling), "<= 16",
           median(scrolling) <= 16);
    report("list scrolled, worst repaint of a step", worst(scrolling), "<= 16",
           worst(scrolling) <= 16);

    // Openings, each closed once its first frame is out.
    std::vector<double> opening;
    for (int i = 0; i < openings; ++i) {
        DrawWatch watch;
        application.installEventFilter(&watch);
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (watch.firstFrame)
                if (QWidget *draw = QApplication::activeModalWidget())
                    draw->close();
        });
        poll.start(5);
        const Clock::time_point click = Clock::now();
        rollCallButton->click();
        application.removeEventFilter(&watch);
        opening.push_back(watch.firstFrame ? msBetween(click, *watch.firstFrame) : 1e9);
    }
    report("draw window, click to first frame, first opening", opening.front(), "<= 100",
           opening.front() <= 100);
    const std::vector<double> later(opening.begin() + 1, opening.end());
    report("  later openings, median", median(later), "<= 100", median(later) <= 100);
    report("  later openings, worst", worst(later), "<= 100", worst(later) <= 100);

    // A whole draw on the real timers, then the CPU used while nothing is running.
    // A 1 ms heartbeat during the draw, from 150 ms after the click (the first frame is out)
    // to its end: the longest gap between its beats is the longest time the program leaves
    // its events (a screen reader's questions, say) unanswered.
    DrawWatch watch;
    application.installEventFilter(&watch);
    QTimer heartbeat;
    heartbeat.setTimerType(Qt::PreciseTimer);
    std::optional<Clock::time_point> lastBeat;
    double longestGapMs = 0;
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        const Clock::time_point now = Clock::now();
        if (lastBeat)
            longestGapMs = std::max(longestGapMs, msBetween(*lastBeat, now));
        lastBeat = now;
    });
    double idleCpuMs = 0;
    QTimer::singleShot(0, [&] {
        wait(150); // the first frame is out
        heartbeat.start(1);
        wait(5450); // past the 26th flicker tick
        heartbeat.stop();
        const double before = cpuSeconds();
        wait(3000);
        idleCpuMs = (cpuSeconds() - before) * 1000;
        QApplication::activeModalWidget()->close();
    });
    const Clock::time_point click = Clock::now();
    rollCallButton->click();
    application.removeEventFilter(&watch);

    std::vector<double> ticks;
    std::vector<double> tickCpu;
    std::optional<double> revealCpu;
    std::optional<double> revealMs;
    std::optional<double> revealAt;
    for (const DrawWatch::Wake &wake : watch.wakes) {
        const double ms = msBetween(wake.start, wake.bandPainted ? *wake.bandPainted : wake.end);
        const double cpu = wake.cpuDoneMs - wake.cpuStartMs;
        if (wake.revealed) {
            revealMs = ms;
            revealCpu = cpu;
            if (watch.created)
                revealAt = msBetween(*watch.created, wake.start);
        } else {
            ticks.push_back(ms);
            tickCpu.push_back(cpu);
        }
    }
    if (!watch.created || !revealMs || !revealAt || ticks.empty()) {
        std::printf("  the draw did not run: %zu wakes\n", watch.wakes.size());
        return 1;
    }
    std::printf("  (draw window created %.1f ms after the click; %zu flicker wakes)\n",
                msBetween(click, *watch.created), ticks.size());
    report("flicker tick, wake to band painted, median", median(ticks), "<= 20",
           median(ticks) <= 20);
    report("flicker tick, wake to band painted, worst", worst(ticks), "<= 20", worst(ticks) <= 20);
    report("  its CPU time, worst", worst(tickCpu), "<= 20", worst(tickCpu) <= 20);
    report("reveal (with tick 25), wake to band painted", *revealMs, "<= 20", *revealMs <= 20);
    report("  its CPU time", *revealCpu, "<= 20", *revealCpu <= 20);
    report("reveal after the draw window's creation", *revealAt, "5000 (+5)",
           *revealAt >= 5000 && *revealAt <= 5005);
    report("longest gap between 1 ms heartbeats during the draw", longestGapMs, "<= 20",
           longestGapMs <= 20);
    report("CPU used in the 3 s after both timers stopped", idleCpuMs, "<= 30", idleCpuMs <= 30);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    std::vector<const char *> args(argv + 1, argv + argc);
    int openings = 10;
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == std::string_view("--openings"))
            openings = std::max(2, std::atoi(args[i + 1]));

    if (args.size() >= 3 && args[0] == std::string_view("--case")) {
        QTemporaryDir dir;
        const QString config = dir.filePath(u"screen.json"_s);
        {
            QFile file(config);
            if (!file.open(QIODevice::WriteOnly))
                return 1;
            file.write(R"({"screens": [{"name": "bench", "x": 0, "y": 0, "width": 1920,
                          "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96}]})");
        }
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
        QApplication application(argc, argv);
        return runCase(application, dir, std::atoi(args[1]), std::atoi(args[2]), openings);
    }

    // Each case in a fresh process, so that none inherits another's caches.
    QCoreApplication application(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    const QString openingsText = QString::number(openings);
    int status = 0;
    for (const auto &[count, length] :
         std::vector<std::pair<int, int>>{{3, 0}, {2, 200'000}, {2, 1'000'000}, {2'000, 5'000}}) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(self, {u"--case"_s, QString::number(count), QString::number(length),
                           u"--openings"_s, openingsText});
        child.waitForFinished(-1);
        std::fflush(stdout);
        if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
            status = 1;
    }
    return status;
}
