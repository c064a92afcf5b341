// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

// .xls benchmark, run from a Release build (needs python3-xlwt):
//
//   bench_xls_reader [READER [EARLIER_READER]]
//
// A 20,000-row class list, written by xlwt as an Excel 97 workbook, imported the way the program
// imports every .xls: the reader process started (READER, by default the program built beside
// this benchmark, started with its internal switch), confined, FreeXL's read, the answer decoded.
// Beside it, the same file read by FreeXL in this process, for scale. Given an EARLIER_READER (the
// program built from an earlier commit, say), the imports through it alternate with those through
// READER, and READER is to take at most 1.2 times as long.
//
// Times are wall-clock milliseconds, medians over repeated imports (the first, cold one apart).

#include "bench/bench_timing.h"
#include "windows/names/names_tables.h"
#include "windows/names/names_text.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

using bench::Clock;
using bench::median;
using bench::msSince;

constexpr int kRows = 20000;
constexpr int kReps = 30;
constexpr double kGoalRatio = 1.2;

// One import of `path` through `reader` (in this process when empty); its time, or -1 when it did
// not give the class.
double importOnce(const QString &reader, const QString &path)
{
    quorava::setXlsReaderProgram(reader);
    const Clock::time_point start = Clock::now();
    const quorava::LoadedNames loaded = quorava::loadNamesFile(path);
    const double ms = msSince(start);
    if (loaded.error != quorava::NamesFileError::None || loaded.names.count() != kRows) {
        std::fprintf(stderr, "the import gave %lld names (error %d), not %d\n",
                     static_cast<long long>(loaded.names.count()), int(loaded.error), kRows);
        return -1;
    }
    return ms;
}

// The medians of kReps imports of `path` through each of `readers` in turn, after a cold one
// each; empty when an import did not give the class.
std::vector<double> medianImports(const QStringList &readers, const QString &path)
{
    std::vector<std::vector<double>> times(size_t(readers.size()));
    for (int rep = 0; rep <= kReps; ++rep) {
        for (qsizetype i = 0; i < readers.size(); ++i) {
            const double ms = importOnce(readers[i], path);
            if (ms < 0)
                return {};
            if (rep > 0)
                times[size_t(i)].push_back(ms);
        }
    }
    std::vector<double> medians;
    for (const std::vector<double> &each : times)
        medians.push_back(median(each));
    return medians;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString reader =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(QUORAVA_PROGRAM);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QString path = dir.filePath(u"班级名单_%1.xls"_s.arg(kRows));
    QProcess python;
    python.setProcessChannelMode(QProcess::ForwardedChannels);
    python.start(u"/usr/bin/python3"_s, {QStringLiteral(QUORAVA_BENCH_DIR "/xlwt_side.py"),
                                         u"write"_s, path, QString::number(kRows)});
    if (!python.waitForFinished(-1) || python.exitCode() != 0) {
        std::fprintf(stderr, "xlwt could not write the workbook (python3-xlwt installed?)\n");
        return 1;
    }

    QStringList readers{reader, QString()};
    if (argc > 2)
        readers.append(QString::fromLocal8Bit(argv[2]));
    const std::vector<double> medians = medianImports(readers, path);
    if (medians.empty())
        return 1;
    std::printf("%d rows x 5 columns (.xls by xlwt), the names column, median of %d imports:\n"
                "  through the reader process  %7.1f ms  (%s)\n"
                "  in this process             %7.1f ms\n",
                kRows, kReps, medians[0], qPrintable(reader), medians[1]);
    if (medians.size() < 3)
        return 0;
    const double ratio = medians[0] / medians[2];
    const bool met = ratio <= kGoalRatio;
    std::printf("  through the earlier reader  %7.1f ms  (%s)\n"
                "  ratio                       %7.3f x   goal <= %.1f x: %s\n",
                medians[2], argv[2], ratio, kGoalRatio, met ? "met" : "MISSED");
    return met ? 0 : 2;
}
