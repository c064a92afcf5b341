// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

// The static libstdc++ that GCC 12 links into the portable program was built against Debian 12's
// glibc (2.36), and a few of its objects use what glibc only gained after 2.28. The sysroot's
// libc.so links this small archive after glibc itself, so those uses resolve here, inside the
// program, and the program runs on glibc 2.28.
#include <errno.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdlib.h>
#include <sys/syscall.h>
#include <unistd.h>

// glibc 2.32 sets this to 1 while a process has a single thread, so that libstdc++ can skip
// atomic operations. Always 0 here: libstdc++ takes the atomic way, which is always correct.
char __libc_single_threaded = 0;

// glibc 2.36; std::random_device asks it for its "default" source. From the kernel's generator
// (getrandom, Linux 3.17), else from /dev/urandom; like glibc's, it never returns a weak value.
uint32_t arc4random(void)
{
    uint32_t value;
    size_t have = 0;
    while (have < sizeof value) {
        long n = syscall(SYS_getrandom, (char *)&value + have, sizeof value - have, 0);
        if (n > 0) {
            have += (size_t)n;
        } else if (n < 0 && errno == ENOSYS) {
            break;
        } else if (n < 0 && errno != EINTR) {
            abort();
        }
    }
    if (have < sizeof value) {
        int fd = open("/dev/urandom", O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            abort();
        }
        while (have < sizeof value) {
            ssize_t n = read(fd, (char *)&value + have, sizeof value - have);
            if (n > 0) {
                have += (size_t)n;
            } else if (n == 0 || errno != EINTR) {
                abort();
            }
        }
        close(fd);
    }
    return value;
}
