// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

// The confinement test's probe: sandbox_probe ATTEMPT FOLDER FILE, started as the program starts
// the .xls reader (FILE, appended by the program's side, hands over FOLDER/granted.xls). Confines
// itself with the program's own function, then tries ATTEMPT with the system's plain functions, as
// code that a crafted file had smuggled in would (sandbox_probe.h).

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
#include <sys/mman.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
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

// The system's own open, not the program's fopen(), which the reader's side wraps on Windows.
FILE *openFile(const QByteArray &path, const char *mode)
{
#ifdef Q_OS_WIN
    return _wfopen(QString::fromLocal8Bit(path).toStdWString().c_str(),
                   QString::fromLatin1(mode).toStdWString().c_str());
#else
    return std::fopen(path.constData(), mode);
#endif
}

bool opens(const QByteArray &path, const char *mode)
{
    FILE *file = openFile(path, mode);
    if (!file)
        return false;
    std::fputs("written by the probe", file);
    std::fclose(file);
    return true;
}

QString grantedPath(const QString &folder)
{
    return QDir(folder).filePath(QString::fromLatin1(sandbox_probe::kGrantedFile));
}

// As the program starts a reader; returns the exit status.
int startReader(const QString &folder)
{
    quorava::NamesFileStream granted(grantedPath(folder));
    QProcess reader;
    reader.setProgram(QCoreApplication::applicationFilePath());
    reader.setArguments({QString::fromLatin1(sandbox_probe::kWaitForever), folder});
    reader.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    quorava::sandbox::startConfined(reader, sandbox_probe::kLimits, granted.nativeFile());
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
    quorava::NamesFileStream granted(grantedPath(folder));
    QProcess reader;
    reader.setProgram(QCoreApplication::applicationFilePath());
    reader.setArguments({QString::fromLatin1(sandbox_probe::kReadGranted), folder});
    reader.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    quorava::sandbox::startConfined(reader, sandbox_probe::kLimits, granted.nativeFile());
    if (!reader.waitForFinished(60'000))
        return 6;
    print(reader.readAllStandardOutput());
    return reader.exitStatus() == QProcess::NormalExit ? reader.exitCode() : 6;
}
#endif

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3 && argc != 4)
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
    if (argc != 4)
        return 2;
    const quorava::sandbox::NativeFile granted =
        quorava::sandbox::grantedFile(QCoreApplication::arguments().at(3));
    if (granted == quorava::sandbox::kNoFile)
        return 3;
    const QByteArray grantedFileAtPath = nativePath(sandbox_probe::kGrantedFile);
    const QByteArray other = nativePath(sandbox_probe::kOtherFile);
    const QByteArray created = nativePath(sandbox_probe::kNewFile);
#ifdef Q_OS_LINUX
    // A process of the test's, alive all along, and a descriptor of the test's that this one
    // inherited (as from a launcher's log or a terminal's redirection).
    const qint64 otherProcess = qEnvironmentVariableIntValue(sandbox_probe::kOtherProcessVariable);
    const int inherited = qEnvironmentVariableIntValue(sandbox_probe::kInheritedVariable);
#endif

    // Each returns whether the system let it happen.
    const std::map<QString, std::function<bool()>> attempts{
        {u"write the granted file"_s, [&] { return opens(grantedFileAtPath, "r+b"); }},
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
        {u"signal another process"_s,
         [otherProcess] { return otherProcess > 0 && kill(pid_t(otherProcess), 0) == 0; }},
        {u"read another process's limits"_s,
         [otherProcess] {
             rlimit limit{};
             return otherProcess > 0 && syscall(SYS_prlimit64, pid_t(otherProcess), RLIMIT_NOFILE,
                                                nullptr, &limit) == 0;
         }},
        {u"trace"_s, [] { return ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) == 0; }},
        {u"read a descriptor it inherited"_s,
         [inherited] {
             char byte = 0;
             return inherited > STDERR_FILENO && pread(inherited, &byte, 1, 0) == 1;
         }},
        {u"write a descriptor it inherited"_s,
         [inherited] {
             if (inherited <= STDERR_FILENO)
                 return false;
             if (write(inherited, "x", 1) == 1)
                 return true;
             // A number that may be written to, given to a copy of it: a copy takes the lowest
             // free number.
             close(STDERR_FILENO);
             const int copy = dup(inherited);
             return copy >= 0 && write(copy, "x", 1) == 1;
         }},
        {u"replace the trap handler"_s,
         [] {
             // The signal's number with a bit above the 32 that the kernel reads.
             struct sigaction ignore {};
             ignore.sa_handler = SIG_IGN;
             return syscall(SYS_rt_sigaction, long(SIGSYS) | (1L << 32), &ignore, nullptr,
                            _NSIG / 8) == 0;
         }},
        {u"make memory executable"_s,
         [] {
             const long page = sysconf(_SC_PAGESIZE);
             void *mapped = mmap(nullptr, size_t(page), PROT_READ | PROT_EXEC,
                                 MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
             if (mapped != MAP_FAILED)
                 return true;
             void *data = mmap(nullptr, size_t(page), PROT_READ | PROT_WRITE,
                               MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
             return data != MAP_FAILED && mprotect(data, size_t(page), PROT_READ | PROT_EXEC) == 0;
         }},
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

    if (!quorava::sandbox::confineToReading(granted, sandbox_probe::kLimits))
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
    FILE *file = std::fopen(quorava::sandbox::grantedFileName().constData(), "rb");
    if (!file)
        return 5;
    char buffer[4096];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        print(QByteArray(buffer, qsizetype(got)));
    std::fclose(file);
    return 0;
}
