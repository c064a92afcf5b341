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

// glibc 2.36's arc4random family: std::random_device asks arc4random for its "default" source,
// and a library's build that finds one of them (libzip's does) uses the others. From the
// kernel's generator (getrandom, Linux 3.17), else from /dev/urandom; like glibc's, they never
// return a weak value: they abort instead.
void arc4random_buf(void *buffer, size_t size)
{
    char *bytes = buffer;
    size_t have = 0;
    while (have < size) {
        long n = syscall(SYS_getrandom, bytes + have, size - have, 0);
        if (n > 0) {
            have += (size_t)n;
        } else if (n < 0 && errno == ENOSYS) {
            break;
        } else if (n < 0 && errno != EINTR) {
            abort();
        }
    }
    if (have < size) {
        int fd = open("/dev/urandom", O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            abort();
        }
        while (have < size) {
            ssize_t n = read(fd, bytes + have, size - have);
            if (n > 0) {
                have += (size_t)n;
            } else if (n == 0 || errno != EINTR) {
                abort();
            }
        }
        close(fd);
    }
}

uint32_t arc4random(void)
{
    uint32_t value;
    arc4random_buf(&value, sizeof value);
    return value;
}

// Uniform in [0, upper): values below 2^32 mod upper would make the low results likelier, so
// they are drawn again.
uint32_t arc4random_uniform(uint32_t upper)
{
    if (upper < 2) {
        return 0;
    }
    uint32_t least = -upper % upper;
    uint32_t value;
    do {
        value = arc4random();
    } while (value < least);
    return value % upper;
}
