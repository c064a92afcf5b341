// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

// Confinement on Linux: resource limits and a seccomp filter. The library that reads the file
// opens it again by name, and a filter sees only a pointer where the name is, not the name: that
// open (and the stat that the C library's stdio makes on it) is trapped and answered in a
// SIGSYS handler here, with a copy of a descriptor of that one file opened beforehand. The
// handler can hand out nothing else, whatever a hostile caller asks of it.

#include "windows/names/sandbox/sandbox.h"

#include <QProcess>

#include <seccomp.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <initializer_list>
#include <linux/limits.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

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

// The one file that may be opened again, written before the filter is loaded.
char grantedPath[PATH_MAX];
int grantedCopy = -1;
volatile sig_atomic_t confined = 0;

long openGranted(const char *path, long flags)
{
    if ((flags & O_ACCMODE) != O_RDONLY || !path || std::strcmp(path, grantedPath) != 0)
        return -EACCES;
    const long copy = syscall(SYS_dup, grantedCopy);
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

// The condition that argument `index` of a call compares so with `value`.
scmp_arg_cmp argument(unsigned index, scmp_compare compare, scmp_datum_t value)
{
    return {.arg = index, .op = compare, .datum_a = value, .datum_b = 0};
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

bool loadFilter()
{
    Filter filter;
    const scmp_datum_t self = scmp_datum_t(getpid());
    // Reading the files already open, memory, locks, time, signal masks, exit.
    for (const char *call : {"read",           "readv",       "pread64",         "lseek",
                             "close",          "dup",         "fstat",           "brk",
                             "mmap",           "munmap",      "mremap",          "mprotect",
                             "madvise",        "futex",       "getpid",          "gettid",
                             "clock_gettime",  "sched_yield", "getrandom",       "rt_sigreturn",
                             "rt_sigprocmask", "sigaltstack", "restart_syscall", "exit",
                             "exit_group"})
        filter.add(SCMP_ACT_ALLOW, call);
#ifdef QUORAVA_ADDRESS_SANITIZER
    // The sanitizers tell readable memory by writing it into a pipe of their own (for each check
    // of a C++ object's type, among others), and look up the program's name for their reports.
    for (const char *call : {"write", "writev", "pipe", "pipe2", "readlink", "readlinkat"}) {
        if (seccomp_syscall_resolve_name(call) != __NR_SCMP_ERROR) // pipe, readlink: not everywhere
            filter.add(SCMP_ACT_ALLOW, call);
    }
#else
    // Writing to standard output and standard error only.
    for (const char *call : {"write", "writev"}) {
        filter.add(SCMP_ACT_ALLOW, call, {argument(0, SCMP_CMP_EQ, STDOUT_FILENO)});
        filter.add(SCMP_ACT_ALLOW, call, {argument(0, SCMP_CMP_EQ, STDERR_FILENO)});
    }
#endif
    // abort() and raise() signal this process; nothing else may be signalled.
    filter.add(SCMP_ACT_ALLOW, "kill", {argument(0, SCMP_CMP_EQ, self)});
    filter.add(SCMP_ACT_ALLOW, "tgkill", {argument(0, SCMP_CMP_EQ, self)});
    // Any handler but the one that answers the trapped calls.
    filter.add(SCMP_ACT_ALLOW, "rt_sigaction", {argument(0, SCMP_CMP_NE, SIGSYS)});
    // getrlimit(): reading the limits, never setting them.
    filter.add(SCMP_ACT_ALLOW, "prlimit64", {argument(2, SCMP_CMP_EQ, 0)});
    filter.add(SCMP_ACT_TRAP, "openat");
    filter.add(SCMP_ACT_TRAP, "newfstatat");
    // Qt falls back to fstat() where statx() is missing.
    filter.add(SCMP_ACT_ERRNO(ENOSYS), "statx");
    return filter.load();
}

} // namespace

void startConfined(QProcess &process, const Limits &)
{
    const pid_t program = getpid();
    process.setChildProcessModifier([program] {
        // Ended with the program, even should it crash: nothing would be left to answer to.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != program)
            _exit(127);
    });
    process.start(QIODevice::ReadOnly);
}

bool confineToReading(const QByteArray &path, const Limits &limits)
{
    if (confined || path.isEmpty() || path.size() >= qsizetype(sizeof grantedPath))
        return false;
    // No program it could still start would gain rights either (and a filter needs it).
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return false;
    // A description of its own, so that the caller's position in the file stays its own.
    grantedCopy = open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (grantedCopy < 0)
        return false;
    std::memcpy(grantedPath, path.constData(), size_t(path.size()) + 1);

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
    if (!loadFilter())
        return false;
    confined = 1;
    return true;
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
