// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

// longjmp on 64-bit Windows, as a plain jump.
//
// MinGW-w64's setjmp is a macro over msvcrt's _setjmp that records the caller's frame address
// (__builtin_frame_address(0)); msvcrt's longjmp then unwinds the stack to that frame with
// RtlUnwindEx, as for an exception. Windows checks the frame against the unwind data of every
// function on the way, and GCC's frame address is not always the frame Windows expects: the
// unwind can end the program with STATUS_BAD_STACK, and does on newer Windows. The C code that
// jumps in this program (Qt's rasterizer when a path overflows its cell pool, libjpeg and
// libpng on a damaged picture, FreeXL) has no destructor to run on the way. This stand-in for
// longjmp's import entry clears the recorded frame first, so that msvcrt only restores the
// registers, as it does for a setjmp made without a frame and as glibc's longjmp always does.

#include <setjmp.h>
#include <windows.h>

#include <bit>

namespace {

using Longjmp = void(__cdecl *)(jmp_buf, int);

[[noreturn]] void __cdecl plainLongjmp(jmp_buf buffer, int value);

} // namespace

extern "C" {
// What a call through msvcrt's import entry reads, and what taking longjmp's address gives.
Longjmp quorava_import_longjmp __asm__("__imp_longjmp") = &plainLongjmp;

[[noreturn]] void __cdecl quorava_direct_longjmp(jmp_buf buffer, int value) __asm__("longjmp");
void __cdecl quorava_direct_longjmp(jmp_buf buffer, int value)
{
    plainLongjmp(buffer, value);
}
}

namespace {

Longjmp msvcrtLongjmp()
{
    static Longjmp found = nullptr;
    Longjmp known = __atomic_load_n(&found, __ATOMIC_ACQUIRE);
    if (!known) {
        known = std::bit_cast<Longjmp>(GetProcAddress(GetModuleHandleW(L"msvcrt.dll"), "longjmp"));
        __atomic_store_n(&found, known, __ATOMIC_RELEASE);
    }
    return known;
}

void __cdecl plainLongjmp(jmp_buf buffer, int value)
{
    reinterpret_cast<_JUMP_BUFFER *>(buffer)->Frame = 0;
    msvcrtLongjmp()(buffer, value);
    __builtin_unreachable();
}

} // namespace
