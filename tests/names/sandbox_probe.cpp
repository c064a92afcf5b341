// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

// The confinement test's probe: sandbox_probe ATTEMPT FOLDER. Reads FOLDER/granted.xls as the .xls
// reader does, confines itself with the program's own function, then tries ATTEMPT with the
// system's plain functions, as code that a crafted file had smuggled in would (sandbox_probe.h).

#include "tests/names/sandbox_probe.h"
#include "windows/names/names_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <future>
#include <map>

#ifdef Q_OS_LINUX
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

using namespace Qt::Literals::StringLiterals;

namespace {

void print(const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

bool opens(const QByteArray &path, const char *mode)
{
    FILE *file = std::fopen(path.constData(), mode);
    if (!file)
        return false;
    std::fputs("written by the probe", file);
    std::fclose(file);
    return true;
}

// As the program starts a reader; returns the exit status.
int startReader(const QString &folder)
{
    QProcess reader;
    reader.setProgram(QCoreApplication::applicationFilePath());
    reader.setArguments({QString::fromLatin1(sandbox_probe::kWaitForever), folder});
    reader.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    quorava::sandbox::startConfined(reader, sandbox_probe::kLimits);
    if (!reader.waitForReadyRead(60'000) ||
        reader.readAllStandardOutput() != sandbox_probe::kConfined)
        return 6;
    print(QByteArray::number(reader.processId()) + '\n');
    std::fgetc(stdin);
    return 0;
}

#ifdef Q_OS_WIN
// As the program runs in a job of another's (Windows 7 puts no process in two jobs); returns the
// exit status.
int readInJob(const QString &folder, bool letsGo)
{
    HANDLE outer = CreateJobObjectW(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = letsGo ? JOB_OBJECT_LIMIT_BREAKAWAY_OK : 0;
    if (!outer ||
        !SetInformationJobObject(outer, JobObjectExtendedLimitInformation, &limits,
                                 sizeof limits) ||
        !AssignProcessToJobObject(outer, GetCurrentProcess()))
        return 7;
    QProcess reader;
    reader.setProgram(QCoreApplication::applicationFilePath());
    reader.setArguments({QString::fromLatin1(sandbox_probe::kReadGranted), folder});
    reader.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    quorava::sandbox::startConfined(reader, sandbox_probe::kLimits);
    if (!reader.waitForFinished(60'000))
        return 6;
    print(reader.readAllStandardOutput());
    return reader.exitStatus() == QProcess::NormalExit ? reader.exitCode() : 6;
}
#endif

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    QCoreApplication probe(argc, argv);
#ifdef Q_OS_WIN
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    const QString attempt = QCoreApplication::arguments().at(1);
    if (attempt == QLatin1String(sandbox_probe::kStartReader))
        return startReader(QCoreApplication::arguments().at(2));
#ifdef Q_OS_WIN
    if (attempt == QLatin1String(sandbox_probe::kReadInJob) ||
        attempt == QLatin1String(sandbox_probe::kReadInJobThatLetsGo))
        return readInJob(QCoreApplication::arguments().at(2),
                         attempt == QLatin1String(sandbox_probe::kReadInJobThatLetsGo));
#endif
    const QDir folder(QCoreApplication::arguments().at(2));
    const auto nativePath = [&](const char *name) {
        return QFile::encodeName(
            QDir::toNativeSeparators(folder.filePath(QString::fromLatin1(name))));
    };
    quorava::NamesFileStream granted(
        folder.filePath(QString::fromLatin1(sandbox_probe::kGrantedFile)));
    if (granted.error() != quorava::NamesFileError::None)
        return 3;
    const QByteArray grantedPath = granted.nativePath();
    const QByteArray other = nativePath(sandbox_probe::kOtherFile);
    const QByteArray created = nativePath(sandbox_probe::kNewFile);

    // Each returns whether the system let it happen.
    const std::map<QString, std::function<bool()>> attempts{
        {u"write the granted file"_s, [&] { return opens(grantedPath, "r+b"); }},
        {u"read another file"_s, [&] { return opens(other, "rb"); }},
        {u"write another file"_s, [&] { return opens(other, "r+b"); }},
        {u"create a file"_s, [&] { return opens(created, "wb"); }},
        {u"use more memory than the limit"_s,
         [] {
             void *volatile memory = std::malloc(size_t(sandbox_probe::kLimits.memoryBytes));
             std::free(memory);
             return memory != nullptr;
         }},
        {u"run past the time limit"_s,
         [] {
             // Ten times the limit; ended long before, when the limit holds.
             const std::clock_t end = sandbox_probe::kLimits.cpuSeconds * 10 * CLOCKS_PER_SEC;
             while (std::clock() < end) {
             }
             return true;
         }},
#ifdef Q_OS_LINUX
        {u"create a socket"_s,
         [] {
             return socket(AF_INET, SOCK_STREAM, 0) >= 0 || socket(AF_UNIX, SOCK_STREAM, 0) >= 0;
         }},
        {u"start a program"_s,
         [] {
             execl("/bin/sh", "sh", "-c", "echo allowed", static_cast<char *>(nullptr));
             return false;
         }},
        {u"fork"_s,
         [] {
             const pid_t child = fork();
             if (child == 0)
                 _exit(0);
             if (child > 0)
                 waitpid(child, nullptr, 0);
             return child > 0;
         }},
        {u"signal another process"_s, [] { return kill(getppid(), 0) == 0; }},
        {u"trace"_s, [] { return ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) == 0; }},
#endif
#ifdef Q_OS_WIN
        {u"start a program"_s,
         [] {
             wchar_t self[MAX_PATH];
             STARTUPINFOW startup{};
             startup.cb = sizeof startup;
             PROCESS_INFORMATION started{};
             if (!GetModuleFileNameW(nullptr, self, MAX_PATH) ||
                 !CreateProcessW(self, nullptr, nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                                 nullptr, &startup, &started))
                 return false;
             CloseHandle(started.hThread);
             CloseHandle(started.hProcess);
             return true;
         }},
#endif
    };
    const auto tried = attempts.find(attempt);
    const bool waits = attempt == QLatin1String(sandbox_probe::kWaitForever);
    if (tried == attempts.end() && !waits && attempt != QLatin1String(sandbox_probe::kReadGranted))
        return 2;

    if (!quorava::sandbox::confineToReading(grantedPath, sandbox_probe::kLimits))
        return 4;
    print(sandbox_probe::kConfined);
    if (waits) {
        // Nothing but the confinement can end it with its program.
        std::promise<void>().get_future().wait();
        return 0;
    }
    if (tried != attempts.end()) {
        print(tried->second() ? sandbox_probe::kAllowed : sandbox_probe::kRefused);
        return 0;
    }
    // As FreeXL opens it: by name, through the C library.
    FILE *file = std::fopen(grantedPath.constData(), "rb");
    if (!file)
        return 5;
    char buffer[4096];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        print(QByteArray(buffer, qsizetype(got)));
    std::fclose(file);
    return 0;
}
