// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

// Confinement on Windows. The program starts the process suspended, with an inheritable copy of
// the file's handle, puts it in a job object of its own and only then lets it run; the process
// drops its privileges and lowers itself to low integrity, which keeps it from writing to the
// user's files. A restricted token would keep it from reading them too, but Windows gives a
// process such a token only at its creation, through CreateProcessAsUser, which QProcess does not
// use. FreeXL opens its workbook with fopen(): the program is linked with that call wrapped
// (cmake: --wrap=fopen), so that the granted name opens a copy of the granted handle, and, once
// confined, no other name opens anything. Everything here is in Windows 7.

#include "windows/names/sandbox/sandbox.h"

#include <QObject>
#include <QProcess>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

extern "C" {
FILE *__real_fopen(const char *path, const char *mode);
FILE *__wrap_fopen(const char *path, const char *mode);
}

namespace quorava::sandbox {

namespace {

constexpr char kGrantedName[] = "<the granted file>";
HANDLE grantedHandle = nullptr;
bool confined = false;

// A FILE of its own over a copy of the granted handle, at the first byte.
FILE *openGranted()
{
    HANDLE copy = nullptr;
    if (!DuplicateHandle(GetCurrentProcess(), grantedHandle, GetCurrentProcess(), &copy, 0, FALSE,
                         DUPLICATE_SAME_ACCESS))
        return nullptr;
    // Shared with earlier copies, all closed by now: a fresh open starts at the first byte.
    SetFilePointerEx(copy, LARGE_INTEGER{}, nullptr, FILE_BEGIN);
    const int fd = _open_osfhandle(intptr_t(copy), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(copy);
        return nullptr;
    }
    FILE *file = _fdopen(fd, "rb");
    if (!file)
        _close(fd);
    return file;
}

// The job goes with the QProcess; closing its last handle ends a process still in it.
class JobHandle : public QObject {
public:
    JobHandle(HANDLE job, QObject *process) : QObject(process), m_job(job) {}
    ~JobHandle() override { CloseHandle(m_job); }
    JobHandle(const JobHandle &) = delete;
    JobHandle &operator=(const JobHandle &) = delete;

private:
    HANDLE m_job;
};

HANDLE createJob(const Limits &limits)
{
    HANDLE job = CreateJobObjectW(nullptr, nullptr);
    if (!job)
        return nullptr;
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION extended{};
    JOBOBJECT_BASIC_LIMIT_INFORMATION &basic = extended.BasicLimitInformation;
    // No child processes, the limits, no error dialog for a crash, and the end with the program.
    basic.LimitFlags = JOB_OBJECT_LIMIT_ACTIVE_PROCESS | JOB_OBJECT_LIMIT_PROCESS_MEMORY |
                       JOB_OBJECT_LIMIT_PROCESS_TIME | JOB_OBJECT_LIMIT_DIE_ON_UNHANDLED_EXCEPTION |
                       JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    basic.ActiveProcessLimit = 1;
    basic.PerProcessUserTimeLimit.QuadPart = LONGLONG(limits.cpuSeconds) * 10'000'000;
    extended.ProcessMemoryLimit = SIZE_T(limits.memoryBytes);
    if (!SetInformationJobObject(job, JobObjectExtendedLimitInformation, &extended,
                                 sizeof extended)) {
        CloseHandle(job);
        return nullptr;
    }
    // Neither the clipboard nor other programs' windows, nor the desktop and system settings.
    JOBOBJECT_BASIC_UI_RESTRICTIONS ui{
        JOB_OBJECT_UILIMIT_DESKTOP | JOB_OBJECT_UILIMIT_DISPLAYSETTINGS |
        JOB_OBJECT_UILIMIT_EXITWINDOWS | JOB_OBJECT_UILIMIT_GLOBALATOMS |
        JOB_OBJECT_UILIMIT_HANDLES | JOB_OBJECT_UILIMIT_READCLIPBOARD |
        JOB_OBJECT_UILIMIT_SYSTEMPARAMETERS | JOB_OBJECT_UILIMIT_WRITECLIPBOARD};
    SetInformationJobObject(job, JobObjectBasicUIRestrictions, &ui, sizeof ui);
    return job;
}

// Windows 7 puts no process in two jobs. When this program runs in a job already (the Program
// Compatibility Assistant's, for one), the process can join its own only by leaving that one,
// which that job must allow.
DWORD breakAwayFlag()
{
    BOOL inJob = FALSE;
    if (!IsProcessInJob(GetCurrentProcess(), nullptr, &inJob) || !inJob)
        return 0;
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION outer{};
    if (!QueryInformationJobObject(nullptr, JobObjectExtendedLimitInformation, &outer, sizeof outer,
                                   nullptr))
        return 0;
    return outer.BasicLimitInformation.LimitFlags & JOB_OBJECT_LIMIT_BREAKAWAY_OK
               ? CREATE_BREAKAWAY_FROM_JOB
               : 0;
}

bool dropPrivileges(HANDLE token)
{
    DWORD size = 0;
    GetTokenInformation(token, TokenPrivileges, nullptr, 0, &size);
    if (size == 0)
        return false;
    std::vector<DWORD> buffer(size / sizeof(DWORD) + 1);
    auto *privileges = reinterpret_cast<TOKEN_PRIVILEGES *>(buffer.data());
    if (!GetTokenInformation(token, TokenPrivileges, privileges, size, &size))
        return false;
    // All but passing through folders on the way to a file, which opening a file by its path
    // may need.
    LUID traverse{};
    LookupPrivilegeValueW(nullptr, SE_CHANGE_NOTIFY_NAME, &traverse);
    LUID_AND_ATTRIBUTES *privilege = privileges->Privileges;
    for (DWORD i = 0; i < privileges->PrivilegeCount; ++i, ++privilege) {
        const bool keep = privilege->Luid.LowPart == traverse.LowPart &&
                          privilege->Luid.HighPart == traverse.HighPart;
        privilege->Attributes = keep ? privilege->Attributes : SE_PRIVILEGE_REMOVED;
    }
    return AdjustTokenPrivileges(token, FALSE, privileges, 0, nullptr, nullptr) &&
           GetLastError() == ERROR_SUCCESS;
}

bool lowerIntegrity(HANDLE token)
{
    std::vector<DWORD> sid(SECURITY_MAX_SID_SIZE / sizeof(DWORD) + 1);
    DWORD sidSize = DWORD(sid.size() * sizeof(DWORD));
    if (!CreateWellKnownSid(WinLowLabelSid, nullptr, sid.data(), &sidSize))
        return false;
    TOKEN_MANDATORY_LABEL label{};
    label.Label.Attributes = SE_GROUP_INTEGRITY;
    label.Label.Sid = sid.data();
    return SetTokenInformation(token, TokenIntegrityLevel, &label,
                               DWORD(sizeof label + GetLengthSid(sid.data())));
}

} // namespace

void startConfined(QProcess &process, const Limits &limits, NativeFile file)
{
    // A copy that the process inherits, with the same value there; this one goes once it has.
    HANDLE inheritable = nullptr;
    if (!DuplicateHandle(GetCurrentProcess(), HANDLE(file), GetCurrentProcess(), &inheritable, 0,
                         TRUE, DUPLICATE_SAME_ACCESS))
        inheritable = nullptr;
    process.setArguments(process.arguments() << QString::number(quintptr(inheritable)));
    const auto closeInheritable = [inheritable] {
        if (inheritable)
            CloseHandle(inheritable);
    };

    const HANDLE job = createJob(limits);
    if (!job) {
        process.start(QIODevice::ReadOnly);
        closeInheritable();
        return;
    }
    new JobHandle(job, &process);
    PROCESS_INFORMATION *created = nullptr;
    const DWORD breakAway = breakAwayFlag();
    process.setCreateProcessArgumentsModifier(
        [&created, breakAway](QProcess::CreateProcessArguments *arguments) {
            arguments->flags |= CREATE_SUSPENDED | breakAway;
            created = arguments->processInformation;
        });
    process.start(QIODevice::ReadOnly);
    process.setCreateProcessArgumentsModifier({});
    closeInheritable();
    if (process.state() != QProcess::Running || !created)
        return;
    // Should Windows refuse (Windows 7, inside a job that allows no breaking away), the process
    // runs without the job, confined by its own side only.
    AssignProcessToJobObject(job, created->hProcess);
    ResumeThread(created->hThread);
}

NativeFile grantedFile(const QString &argument)
{
    bool isNumber = false;
    const quintptr value = argument.toULongLong(&isNumber);
    const auto handle = reinterpret_cast<HANDLE>(value);
    if (!isNumber || !handle || GetFileType(handle) != FILE_TYPE_DISK)
        return kNoFile;
    return NativeFile(value);
}

bool confineToReading(NativeFile file, const Limits &)
{
    if (confined || file == kNoFile || GetFileType(HANDLE(file)) != FILE_TYPE_DISK)
        return false;
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(),
                          TOKEN_QUERY | TOKEN_ADJUST_PRIVILEGES | TOKEN_ADJUST_DEFAULT, &token))
        return false;
    const bool dropped = dropPrivileges(token);
    const bool lowered = lowerIntegrity(token);
    CloseHandle(token);
    if (!dropped || !lowered)
        return false;
    grantedHandle = HANDLE(file);
    confined = true;
    return true;
}

QByteArray grantedFileName()
{
    return QByteArray(kGrantedName);
}

} // namespace quorava::sandbox

// Every fopen() of the program. Until the process is confined, a plain fopen(); then the granted
// name gives the granted file, and nothing else opens.
extern "C" FILE *__wrap_fopen(const char *path, const char *mode)
{
    using namespace quorava::sandbox;
    if (!confined)
        return __real_fopen(path, mode);
    if (path && std::strcmp(path, kGrantedName) == 0 && mode && std::strcmp(mode, "rb") == 0)
        return openGranted();
    errno = EACCES;
    return nullptr;
}
