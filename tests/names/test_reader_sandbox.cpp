// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

// The confinement of the .xls reader, tried from inside: a probe started as the program starts the
// reader confines itself with the program's own function, then does what code smuggled in by a
// crafted file would. Reading its one file again by name and writing to standard output still
// work; everything else fails, or ends the probe. Under Wine only what Wine enforces is tried.

#include "tests/names/sandbox_probe.h"
#include "windows/names/names_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

using namespace Qt::Literals::StringLiterals;

namespace {

const QByteArray kGrantedBytes = "\xD0\xCF\x11\xE0 the one file the reader may read\n"_ba;
const QByteArray kOtherBytes = "a file of the teacher's\n"_ba;
const QByteArray kLogBytes = "a launcher's log\n"_ba;

bool underWine()
{
#ifdef Q_OS_WIN
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
#else
    return false;
#endif
}

bool underAddressSanitizer()
{
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
    return __has_feature(address_sanitizer);
#else
    return false;
#endif
}

// Whether the process `pid` has ended (a zombie that nobody has reaped yet included).
bool hasEnded(qint64 pid)
{
#ifdef Q_OS_WIN
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, DWORD(pid));
    if (!process)
        return true;
    const bool ended = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    CloseHandle(process);
    return ended;
#else
    QFile stat(u"/proc/%1/stat"_s.arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray fields = stat.readAll(); // "pid (name) state ..."
    return fields.mid(fields.lastIndexOf(')') + 2, 1) == "Z";
#endif
}

void endProcess(qint64 pid)
{
#ifdef Q_OS_WIN
    if (HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, DWORD(pid))) {
        TerminateProcess(process, 1);
        CloseHandle(process);
    }
#else
    kill(pid_t(pid), SIGKILL);
#endif
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestReaderSandbox : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void attempts_data();
    void attempts();
    void endsWithTheProgram();
};

void TestReaderSandbox::attempts_data()
{
    QTest::addColumn<QString>("attempt");
    QTest::addColumn<bool>("reads"); // else refused
    const auto row = [](const char *attempt, bool reads = false) {
        QTest::newRow(attempt) << QString::fromLatin1(attempt) << reads;
    };
    // What the reader needs: its file, again by name, and standard output.
    row(sandbox_probe::kReadGranted, true);
#ifdef Q_OS_WIN
    // Windows 7 puts no process in two jobs: the reader reads all the same.
    row(sandbox_probe::kReadInJob, true);
    row(sandbox_probe::kReadInJobThatLetsGo, true);
#endif
    // Low integrity on Windows.
    row("write the granted file");
    row("write another file");
    row("create a file");
    // The job object on Windows.
    row("start a program");
    row("use more memory than the limit");
    row("run past the time limit");
#ifdef Q_OS_LINUX
    row("read another file");
    row("create a socket");
    row("fork");
    row("signal another process");
    row("read another process's limits");
    row("trace");
    row("read a descriptor it inherited");
    row("write a descriptor it inherited");
    row("replace the trap handler");
    row("make memory executable");
#endif
}

void TestReaderSandbox::attempts()
{
    QFETCH(QString, attempt);
    QFETCH(bool, reads);
    // Wine 8 enforces neither integrity levels nor a job's limits; of the job, only the end with
    // the program (endsWithTheProgram).
    if (underWine() && !reads)
        QSKIP("Wine does not enforce this: only a real Windows shows it");
    if (attempt == u"use more memory than the limit"_s && underAddressSanitizer())
        QSKIP("no memory limit under AddressSanitizer, whose shadow memory alone is larger");

    QTemporaryDir folder;
    const QString granted = folder.filePath(QString::fromLatin1(sandbox_probe::kGrantedFile));
    const QString other = folder.filePath(QString::fromLatin1(sandbox_probe::kOtherFile));
    const QString log = folder.filePath(u"log.txt"_s);
    QVERIFY(writeFile(granted, kGrantedBytes));
    QVERIFY(writeFile(other, kOtherBytes));
    QVERIFY(writeFile(log, kLogBytes));

    QProcess probe;
    probe.setProgram(QString::fromUtf8(SANDBOX_PROBE));
    probe.setArguments({attempt, folder.path()});
    probe.setStandardInputFile(QProcess::nullDevice());
    // A sanitizer's report from inside the probe shows in the test's output.
    probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(sandbox_probe::kOtherProcessVariable),
                       QString::number(QCoreApplication::applicationPid()));
#ifdef Q_OS_LINUX
    // Open for reading and writing and not closed on exec: the probe inherits it.
    const int inherited = ::open(QFile::encodeName(log).constData(), O_RDWR | O_APPEND);
    QVERIFY(inherited > STDERR_FILENO);
    const auto closeInherited = qScopeGuard([inherited] { ::close(inherited); });
    environment.insert(QString::fromLatin1(sandbox_probe::kInheritedVariable),
                       QString::number(inherited));
#endif
    probe.setProcessEnvironment(environment);
    {
        quorava::NamesFileStream file(granted);
        QCOMPARE(file.error(), quorava::NamesFileError::None);
        quorava::sandbox::startConfined(probe, sandbox_probe::kLimits, file.nativeFile());
    }
    QVERIFY2(probe.waitForFinished(120'000), qPrintable(probe.errorString()));

    const QByteArray output = probe.readAllStandardOutput();
    QVERIFY2(
        output.startsWith(sandbox_probe::kConfined),
        qPrintable(
            u"exit code %1, output: %2"_s.arg(probe.exitCode()).arg(QString::fromLatin1(output))));
    const QByteArray result = output.mid(sandbox_probe::kConfined.size());
    const bool exited = probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
    if (reads) {
        QCOMPARE(result, kGrantedBytes);
        QVERIFY(exited);
    } else {
        // Refused, or the probe ended there.
        QVERIFY2(result == sandbox_probe::kRefused ? exited : result.isEmpty() && !exited,
                 result.constData());
    }
    QCOMPARE(readFile(granted), kGrantedBytes);
    QCOMPARE(readFile(other), kOtherBytes);
    QCOMPARE(readFile(log), kLogBytes);
    QVERIFY(!QFile::exists(folder.filePath(QString::fromLatin1(sandbox_probe::kNewFile))));
}

// A reader whose program is gone ends too, whatever its file makes it do.
void TestReaderSandbox::endsWithTheProgram()
{
    QTemporaryDir folder;
    QVERIFY(writeFile(folder.filePath(QString::fromLatin1(sandbox_probe::kGrantedFile)),
                      kGrantedBytes));
    QProcess program;
    program.setProgram(QString::fromUtf8(SANDBOX_PROBE));
    program.setArguments({QString::fromLatin1(sandbox_probe::kStartReader), folder.path()});
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start();
    while (!program.canReadLine() && program.waitForReadyRead(60'000)) {
    }
    const qint64 reader = program.readLine().trimmed().toLongLong();
    QVERIFY2(reader > 0, qPrintable(u"exit code %1"_s.arg(program.exitCode())));
    const auto endReader = qScopeGuard([reader] { endProcess(reader); });
    QVERIFY(!hasEnded(reader));

    program.kill();
    QVERIFY(program.waitForFinished());
    QTRY_VERIFY_WITH_TIMEOUT(hasEnded(reader), 30'000);
}

QTEST_GUILESS_MAIN(TestReaderSandbox)
#include "test_reader_sandbox.moc"
