// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

// Installed in the sysroot as bits/c++config.h, found before GCC's own: GCC 12's libstdc++ was
// configured for Debian 12's glibc, and its headers would call the pthread functions with a
// clock argument (glibc 2.30) from inline code. Without them, libstdc++ waits on the
// functions that glibc 2.28 has, as it does on any older glibc.
#ifndef QUORAVA_CXX_CONFIG_GLIBC_2_28
#define QUORAVA_CXX_CONFIG_GLIBC_2_28
#include_next <bits/c++config.h>
#undef _GLIBCXX_USE_PTHREAD_COND_CLOCKWAIT
#undef _GLIBCXX_USE_PTHREAD_MUTEX_CLOCKLOCK
#undef _GLIBCXX_USE_PTHREAD_RWLOCK_CLOCKLOCK
#endif
