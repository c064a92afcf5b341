
// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers
//
// Appended by tools/linux/make_sysroot.sh to a copy of GCC 12's own bits/c++config.h, which the
// sysroot's usr/include/quorava-c++ holds and the toolchain file puts first: libstdc++ was
// configured for Debian 12's glibc, and its headers would call the pthread functions that take
// a clock (glibc 2.30) from inline code. Without them, libstdc++ waits with the functions that
// glibc 2.28 has, as it does on any older glibc.
#undef _GLIBCXX_USE_PTHREAD_COND_CLOCKWAIT
#undef _GLIBCXX_USE_PTHREAD_MUTEX_CLOCKLOCK
#undef _GLIBCXX_USE_PTHREAD_RWLOCK_CLOCKLOCK
