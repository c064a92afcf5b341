// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

// Table import benchmark, run from a Release build:
//
// 1. A 100,000-row, 5-column .xlsx (written by openpyxl): the program's import of its names
//    (read, unpack, parse, pick the column, make the names list) against openpyxl reading the
//    same column (load_workbook(read_only=True), iter_rows(values_only=True)), side by side in
//    this one run. The goal: at most 0.25 times openpyxl's time.
// 2. A 50-name roster through the main window and the real file dialog: from the click on the
//    dialog's Open button to the rows painted in the list. The goal: under 50 ms. The class
//    lists of tests/fixtures/tables (5 names each, one per kind of file) are timed the same way.
//
// Times are wall-clock milliseconds, medians over repeated runs (the first, cold run apart).

#include "app/state/program_state.h"
#include "bench/bench_timing.h"
#include "windows/main_window.h"
#include "windows/names/names_text.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

using bench::Clock;
using bench::median;
using bench::msSince;

QString python()
{
    return u"/usr/bin/python3"_s;
}

QString sideScript()
{
    return QStringLiteral(QUORAVA_BENCH_DIR "/openpyxl_side.py");
}

bool runPython(const QStringList &arguments, QByteArray *output)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(python(), QStringList{sideScript()} + arguments);
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        return false;
    *output = process.readAllStandardOutput();
    return true;
}

int largeWorkbook(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(u"roster_100000.xlsx"_s);
    QByteArray out;
    std::printf("Writing a 100,000-row, 5-column .xlsx with openpyxl...\n");
    std::fflush(stdout);
    if (!runPython({u"write"_s, path, u"100000"_s}, &out)) {
        std::fprintf(stderr, "openpyxl could not write the workbook\n");
        return 1;
    }
    constexpr int kReps = 5;
    // Alternating, so that both sides see the machine in the same state.
    std::vector<double> ours, theirs;
    qsizetype names = 0, cells = 0;
    for (int rep = 0; rep <= kReps; ++rep) {
        const Clock::time_point start = Clock::now();
        const quorava::LoadedNames loaded = quorava::loadNamesFile(path);
        const double ms = msSince(start);
        names = loaded.names.count();
        if (loaded.error != quorava::NamesFileError::None) {
            std::fprintf(stderr, "the import failed\n");
            return 1;
        }
        if (!runPython({u"read"_s, path, u"3"_s, u"1"_s}, &out)) {
            std::fprintf(stderr, "openpyxl could not read the workbook\n");
            return 1;
        }
        const QList<QByteArray> fields = out.trimmed().split(' ');
        cells = fields.value(1).toLongLong();
        if (rep == 0)
            continue; // cold: caches, first touch of memory
        ours.push_back(ms);
        theirs.push_back(fields.value(0).toDouble());
    }
    const double ratio = median(ours) / median(theirs);
    std::printf("\n100,000 rows x 5 columns (.xlsx by openpyxl), the names column:\n"
                "  this program   %8.1f ms  (%lld names)\n"
                "  openpyxl       %8.1f ms  (%lld cells, header included)\n"
                "  ratio          %8.3f x   goal <= 0.25 x: %s\n",
                median(ours), static_cast<long long>(names), median(theirs),
                static_cast<long long>(cells), ratio, ratio <= 0.25 ? "met" : "MISSED");
    std::fflush(stdout);
    return ratio <= 0.25 ? 0 : 2;
}

// From the click on Open in the real dialog to the imported rows painted.
double importThroughDialog(quorava::MainWindow &window, const QString &path, qsizetype *rows)
{
    auto *import = window.findChild<QPushButton *>(u"按钮_导入"_s);
    auto *list = window.findChild<QAbstractItemView *>(u"超级列表框1"_s);
    Clock::time_point clicked;
    QTimer::singleShot(0, &window, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // The previous file is selected in the list; the typed name is what counts.
        dialog->findChild<QAbstractItemView *>(u"listView"_s)->selectionModel()->clear();
        dialog->findChild<QLineEdit *>(u"fileNameEdit"_s)->setText(path);
        QPushButton *open = dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Open);
        clicked = Clock::now();
        QTest::mouseClick(open, Qt::LeftButton);
    });
    QTest::mouseClick(import, Qt::LeftButton);
    // Rows shown: the list's delayed layout done and its visible rows painted.
    QCoreApplication::processEvents();
    list->viewport()->repaint();
    const double ms = msSince(clicked);
    *rows = list->model()->rowCount();
    return ms;
}

int rosters(const QTemporaryDir &dir)
{
    const QString roster = dir.filePath(u"班级名单_50.xlsx"_s);
    QByteArray out;
    if (!runPython({u"write"_s, roster, u"50"_s}, &out)) {
        std::fprintf(stderr, "openpyxl could not write the roster\n");
        return 1;
    }
    QStringList files{roster};
    const QDir fixtures(QStringLiteral(QUORAVA_TABLE_FIXTURES));
    for (const QString &name : {u"title_merged.xlsx"_s, u"libreoffice.xlsx"_s, u"libreoffice.xls"_s,
                                u"libreoffice.ods"_s, u"gbk_quoted.csv"_s, u"word_table.docx"_s})
        files.append(fixtures.filePath(name));

    quorava::ProgramState state;
    quorava::MainWindow window(state);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "the main window was not shown\n");
        return 1;
    }
    std::printf("\nFrom the click on Open in the file dialog to the rows painted (ms, median of "
                "10 after a cold run; goal for the 50-name roster: under 50 ms):\n");
    int status = 0;
    for (const QString &path : files) {
        std::vector<double> times;
        qsizetype rows = 0;
        double cold = 0;
        for (int rep = 0; rep <= 10; ++rep) {
            const double ms = importThroughDialog(window, path, &rows);
            if (rep == 0)
                cold = ms;
            else
                times.push_back(ms);
        }
        const bool goal = path == roster;
        std::printf("  %-22s %4lld rows  cold %6.2f  median %6.2f%s\n",
                    qPrintable(QFileInfo(path).fileName()), static_cast<long long>(rows), cold,
                    median(times),
                    goal ? (median(times) < 50 ? "  goal met" : "  goal MISSED") : "");
        if (goal && median(times) >= 50)
            status = 2;
    }
    return status;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const int large = largeWorkbook(dir);
    const int small = rosters(dir);
    return large ? large : small;
}
