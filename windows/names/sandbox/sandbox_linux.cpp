// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

// Confinement on Linux: every descriptor but the granted file and the three standard ones closed,
// resource limits and a seccomp filter. The library that reads the file opens it by name, and a
// filter sees only a pointer where the name is, not the name: that open (and the stat that the C
// library's stdio makes on it) is trapped and answered in a SIGSYS handler here, with a copy of the
// granted descriptor. The handler can hand out nothing else, whatever a hostile caller asks of it.

#include "windows/names/sandbox/sandbox.h"

#include <QProcess>

#include <seccomp.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <initializer_list>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define QUORAVA_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUORAVA_ADDRESS_SANITIZER 1
#endif
#endif
#ifdef QUORAVA_ADDRESS_SANITIZER
#include <sanitizer/common_interface_defs.h>
#endif

namespace quorava::sandbox {

namespace {

// Where a trapped system call's arguments are and where its result goes.
#if defined(__x86_64__)
long callArgument(const ucontext_t &context, int index)
{
    static constexpr int registers[] = {REG_RDI, REG_RSI, REG_RDX, REG_R10};
    return long(context.uc_mcontext.gregs[registers[index]]);
}
void setCallResult(ucontext_t &context, long result)
{
    context.uc_mcontext.gregs[REG_RAX] = result;
}
#elif defined(__aarch64__)
long callArgument(const ucontext_t &context, int index)
{
    return long(context.uc_mcontext.regs[index]);
}
void setCallResult(ucontext_t &context, long result)
{
    context.uc_mcontext.regs[0] = result;
}
#else
#error "Add where this architecture keeps a system call's arguments and result."
#endif

// The one file that may be opened again, and the name it goes by, set before the filter is loaded.
int grantedDescriptor = -1;
char grantedName[32];
volatile sig_atomic_t confined = 0;

long openGranted(const char *path, long flags)
{
    if ((flags & O_ACCMODE) != O_RDONLY || !path || grantedName[0] == '\0' ||
        std::strcmp(path, grantedName) != 0)
        return -EACCES;
    const long copy = syscall(SYS_dup, grantedDescriptor);
    if (copy < 0)
        return -errno;
    // Shared with earlier copies, all closed by now: a fresh open starts at the first byte.
    syscall(SYS_lseek, copy, 0L, SEEK_SET);
    return copy;
}

// fstat() as the C library makes it: the descriptor itself, no path.
long statOpenFile(long fd, const char *path, long buffer, long flags)
{
    if ((path && path[0] != '\0') || !(flags & AT_EMPTY_PATH))
        return -EACCES;
    return syscall(SYS_fstat, fd, buffer) == 0 ? 0 : -errno;
}

void answerTrappedCall(int, siginfo_t *info, void *context)
{
    const int savedErrno = errno;
    auto &registers = *static_cast<ucontext_t *>(context);
    const auto path = reinterpret_cast<const char *>(callArgument(registers, 1));
    long result = -EACCES;
    if (info->si_syscall == SYS_openat)
        result = openGranted(path, callArgument(registers, 2));
    else if (info->si_syscall == SYS_newfstatat)
        result = statOpenFile(callArgument(registers, 0), path, callArgument(registers, 2),
                              callArgument(registers, 3));
    setCallResult(registers, result);
    errno = savedErrno;
}

void setLimit(int resource, rlim_t value)
{
    rlimit limit{};
    if (getrlimit(resource, &limit) != 0)
        return;
    limit.rlim_max = std::min(limit.rlim_max, value);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(resource, &limit);
}

// close_range() came with Linux 5.9, and into the C library only with glibc 2.34.
constexpr long kCloseRangeCall = 436;
#ifdef __NR_close_range
static_assert(__NR_close_range == kCloseRangeCall);
#endif

// Closes every descriptor from 3 on but `keep`: whatever this process inherited (a launcher's log,
// a terminal's redirection) stays out of reach of what the file makes it do.
bool closeAllDescriptorsBut(int keep)
{
    const auto closeRange = [](unsigned first, unsigned last) {
        return first > last || syscall(kCloseRangeCall, first, last, 0U) == 0;
    };
    if (closeRange(3, unsigned(keep) - 1) && closeRange(unsigned(keep) + 1, ~0U))
        return true;
    if (errno != ENOSYS && errno != EINVAL)
        return false;
    // An older kernel: the descriptors that /proc lists, or else every number up to the limit.
    std::vector<int> open;
    if (DIR *folder = opendir("/proc/self/fd")) {
        const int own = dirfd(folder);
        while (const dirent *entry = readdir(folder)) {
            const int fd = std::atoi(entry->d_name);
            if (fd > 2 && fd != own)
                open.push_back(fd);
        }
        closedir(folder);
    } else {
        rlimit limit{};
        const rlim_t highest =
            getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_max != RLIM_INFINITY
                ? std::min<rlim_t>(limit.rlim_max, 1 << 20)
                : 1 << 20;
        for (rlim_t fd = 3; fd < highest; ++fd)
            open.push_back(int(fd));
    }
    for (const int fd : open) {
        if (fd != keep)
            close(fd);
    }
    return true;
}

// Standard input and, but where the sanitizers report on it, standard error become the null
// device; standard output must be the pipe to the program, the one place the answer may go.
bool settleStandardDescriptors()
{
    struct stat output {};
    if (fstat(STDOUT_FILENO, &output) != 0 || !S_ISFIFO(output.st_mode))
        return false;
    const int null = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (null < 0)
        return false;
    bool settled = dup2(null, STDIN_FILENO) == STDIN_FILENO;
#ifndef QUORAVA_ADDRESS_SANITIZER
    settled = settled && dup2(null, STDERR_FILENO) == STDERR_FILENO;
#endif
    close(null);
    return settled;
}

// Conditions on a system call's arguments. The kernel reads an int argument from the low half of
// its register only, so that is all the filter may compare: the high half is the caller's to set.
scmp_arg_cmp intEquals(unsigned index, uint32_t value)
{
    return {.arg = index, .op = SCMP_CMP_MASKED_EQ, .datum_a = 0xFFFFFFFFU, .datum_b = value};
}
scmp_arg_cmp equals(unsigned index, scmp_datum_t value)
{
    return {.arg = index, .op = SCMP_CMP_EQ, .datum_a = value, .datum_b = 0};
}
scmp_arg_cmp hasNoneOf(unsigned index, scmp_datum_t bits)
{
    return {.arg = index, .op = SCMP_CMP_MASKED_EQ, .datum_a = bits, .datum_b = 0};
}

class Filter {
public:
    Filter() : m_context(seccomp_init(SCMP_ACT_ERRNO(EPERM))) {}
    ~Filter() { seccomp_release(m_context); }
    Filter(const Filter &) = delete;
    Filter &operator=(const Filter &) = delete;

    void add(uint32_t action, const char *call, std::initializer_list<scmp_arg_cmp> conditions = {})
    {
        const int number = seccomp_syscall_resolve_name(call);
        if (!m_context || number == __NR_SCMP_ERROR ||
            seccomp_rule_add_array(m_context, action, number, unsigned(conditions.size()),
                                   conditions.begin()) != 0)
            m_failed = true;
    }
    bool load()
    {
        return m_context && !m_failed &&
               seccomp_attr_set(m_context, SCMP_FLTATR_ACT_BADARCH, SCMP_ACT_KILL_PROCESS) == 0 &&
               seccomp_attr_set(m_context, SCMP_FLTATR_CTL_TSYNC, 1) == 0 &&
               seccomp_load(m_context) == 0;
    }

private:
    scmp_filter_ctx m_context;
    bool m_failed = false;
};

bool loadFilter(int granted)
{
    Filter filter;
    const auto self = uint32_t(getpid());
    // Reading the files already open, memory, locks, time, signal masks, exit.
    for (const char *call :
         {"read",      "readv",        "pread64",        "lseek",         "close",
          "fstat",     "brk",          "munmap",         "mremap",        "madvise",
          "futex",     "getpid",       "gettid",         "clock_gettime", "sched_yield",
          "getrandom", "rt_sigreturn", "rt_sigprocmask", "sigaltstack",   "restart_syscall",
          "exit",      "exit_group"})
        filter.add(SCMP_ACT_ALLOW, call);
    // Memory, but none that could run code: nothing is loaded from here on.
    for (const char *call : {"mmap", "mprotect"})
        filter.add(SCMP_ACT_ALLOW, call, {hasNoneOf(2, PROT_EXEC)});
    // Copies of the granted file only (the trapped open makes them).
    filter.add(SCMP_ACT_ALLOW, "dup", {intEquals(0, uint32_t(granted))});
#ifdef QUORAVA_ADDRESS_SANITIZER
    // The sanitizers tell readable memory by writing it into a pipe of their own (for each check
    // of a C++ object's type, among others), and look up the program's name for their reports.
    for (const char *call : {"write", "writev", "pipe", "pipe2", "readlink", "readlinkat"}) {
        if (seccomp_syscall_resolve_name(call) != __NR_SCMP_ERROR) // pipe, readlink: not everywhere
            filter.add(SCMP_ACT_ALLOW, call);
    }
#else
    // The answer, on standard output; nothing else is written.
    for (const char *call : {"write", "writev"})
        filter.add(SCMP_ACT_ALLOW, call, {intEquals(0, STDOUT_FILENO)});
#endif
    // abort() and raise() signal this process; nothing else may be signalled.
    filter.add(SCMP_ACT_ALLOW, "kill", {intEquals(0, self)});
    filter.add(SCMP_ACT_ALLOW, "tgkill", {intEquals(0, self)});
    // Any handler but the one that answers the trapped calls.
    for (int signal = 1; signal < NSIG; ++signal) {
        if (signal != SIGSYS)
            filter.add(SCMP_ACT_ALLOW, "rt_sigaction", {intEquals(0, uint32_t(signal))});
    }
    // getrlimit(): reading its own limits, never setting them, nor another process's.
    filter.add(SCMP_ACT_ALLOW, "prlimit64", {intEquals(0, 0), equals(2, 0)});
    filter.add(SCMP_ACT_TRAP, "openat");
    filter.add(SCMP_ACT_TRAP, "newfstatat");
    // Qt falls back to fstat() where statx() is missing.
    filter.add(SCMP_ACT_ERRNO(ENOSYS), "statx");
    return filter.load();
}

} // namespace

void startConfined(QProcess &process, const Limits &, NativeFile file)
{
    const pid_t program = getpid();
    const int fd = int(file);
    process.setArguments(process.arguments() << QString::number(fd));
    process.setChildProcessModifier([program, fd] {
        // Ended with the program, even should it crash: nothing would be left to answer to.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != program)
            _exit(127);
        // The file, and only the file, goes on into the reader; the program's own descriptor
        // keeps its close-on-exec.
        if (fcntl(fd, F_SETFD, 0) != 0)
            _exit(127);
    });
    process.start(QIODevice::ReadOnly);
}

NativeFile grantedFile(const QString &argument)
{
    bool isNumber = false;
    const int fd = argument.toInt(&isNumber);
    struct stat st {};
    if (!isNumber || fd <= STDERR_FILENO || fstat(fd, &st) != 0)
        return kNoFile;
    return fd;
}

bool confineToReading(NativeFile file, const Limits &limits)
{
    const int fd = int(file);
    struct stat st {};
    if (confined || file != fd || fd <= STDERR_FILENO || fstat(fd, &st) != 0 ||
        !S_ISREG(st.st_mode))
        return false;
    if (!settleStandardDescriptors() || !closeAllDescriptorsBut(fd))
        return false;
    // No program it could still start would gain rights either (and a filter needs it).
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return false;
    grantedDescriptor = fd;
    std::snprintf(grantedName, sizeof grantedName, "/proc/self/fd/%d", fd);

    struct sigaction trap {};
    trap.sa_sigaction = answerTrappedCall;
    trap.sa_flags = SA_SIGINFO;
    sigemptyset(&trap.sa_mask);
    sigset_t sigsys;
    sigemptyset(&sigsys);
    sigaddset(&sigsys, SIGSYS);
    if (sigaction(SIGSYS, &trap, nullptr) != 0 ||
        pthread_sigmask(SIG_UNBLOCK, &sigsys, nullptr) != 0)
        return false;

    setLimit(RLIMIT_CPU, rlim_t(limits.cpuSeconds));
#ifdef QUORAVA_ADDRESS_SANITIZER
    // The sanitizers read their maps of the process and the programs' symbols now, for the
    // reports they may have to make.
    __sanitizer_sandbox_arguments arguments{};
    __sanitizer_sandbox_on_notify(&arguments);
    char symbol[256];
    __sanitizer_symbolize_pc(__builtin_return_address(0), "%p %F %L", symbol, sizeof symbol);
#else
    setLimit(RLIMIT_AS, rlim_t(limits.memoryBytes));
#endif
    if (!loadFilter(fd))
        return false;
    confined = 1;
    return true;
}

QByteArray grantedFileName()
{
    return QByteArray(grantedName);
}

} // namespace quorava::sandbox

#ifdef QUORAVA_ADDRESS_SANITIZER
// LeakSanitizer stops the process's threads with ptrace from a clone of it, which the filter
// refuses: a confined process is not checked for leaks at its exit.
extern "C" int __lsan_is_turned_off()
{
    return quorava::sandbox::confined;
}
#endif
