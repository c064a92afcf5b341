// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#include "newer_windows_functions.h"

#include <windows.h>

#include <dxgi1_3.h>
#include <roapi.h>
#include <shellscalingapi.h>
#include <synchapi.h>
#include <winstring.h>

#include <bit>
#include <cwchar>
#include <initializer_list>
#include <type_traits>

// Each stand-in is defined under the two names a caller may link against: the import entry
// (__imp_Name, what a call through a dllimport declaration reads) and the function itself
// (Name, what a plain declaration calls). 32-bit names carry stdcall's decoration: _Name@bytes.
#if defined(__i386__)
#define QUORAVA_WINAPI_SYMBOL(name, argumentBytes) "_" #name "@" #argumentBytes
#else
#define QUORAVA_WINAPI_SYMBOL(name, argumentBytes) #name
#endif

namespace quorava::windows7 {
namespace {

enum class Library { User32, Shcore, KernelBase, Combase, Dxgi };

bool environmentAsksForWindows7()
{
    wchar_t value[4] = {};
    const DWORD length = GetEnvironmentVariableW(L"QUORAVA_PRETEND_WINDOWS7", value, 4);
    return length == 1 && value[0] == L'1';
}

HMODULE systemLibrary(Library library)
{
    const wchar_t *name = nullptr;
    switch (library) {
    case Library::User32:
        return GetModuleHandleW(L"user32.dll");
    case Library::KernelBase:
        return GetModuleHandleW(L"kernelbase.dll");
    case Library::Shcore:
        name = L"shcore.dll";
        break;
    case Library::Combase:
        name = L"combase.dll";
        break;
    case Library::Dxgi:
        name = L"dxgi.dll";
        break;
    }
    // Loaded only from the system's own folder, never from the program's or the current one
    // (a USB stick may hold anything).
    wchar_t path[MAX_PATH];
    const UINT folderLength = GetSystemDirectoryW(path, MAX_PATH);
    if (folderLength == 0 || folderLength + 1 + wcslen(name) + 1 > MAX_PATH)
        return nullptr;
    path[folderLength] = L'\\';
    wcscpy(path + folderLength + 1, name);
    return LoadLibraryW(path);
}

// The system's own function, or null where this Windows lacks it (or is to act as Windows 7).
template <typename Function> Function systemFunction(Library library, const char *name)
{
    if (pretendingWindows7())
        return nullptr;
    const HMODULE module = systemLibrary(library);
    const FARPROC address = module ? GetProcAddress(module, name) : nullptr;
    return std::bit_cast<Function>(address);
}

// Decides, at the first call, which function an import entry stands for from now on.
template <typename Function>
Function settle(Function &entry, Library library, const char *name, Function windows7Way)
{
    Function chosen = systemFunction<Function>(library, name);
    if (!chosen)
        chosen = windows7Way;
    __atomic_store_n(&entry, chosen, __ATOMIC_RELEASE);
    return chosen;
}

// What a stdcall function's arguments take on a 32-bit stack, which its decorated name holds.
template <typename Parameter> constexpr int stackSlotBytes()
{
    if constexpr (std::is_reference_v<Parameter>)
        return int(sizeof(void *));
    else
        return (int(sizeof(Parameter)) + 3) / 4 * 4;
}

template <typename Result, typename... Parameters>
constexpr int argumentBytes(Result(WINAPI *)(Parameters...))
{
    return (0 + ... + stackSlotBytes<Parameters>());
}

UINT systemDpi()
{
    const HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen)
        ReleaseDC(nullptr, screen);
    return dpi > 0 ? UINT(dpi) : USER_DEFAULT_SCREEN_DPI;
}

} // namespace
} // namespace quorava::windows7

// Declares the import entry of one function, initially pointing at its first-call resolver,
// and the function's own name, which calls through that entry.
#define QUORAVA_STAND_IN(library, result, name, bytes, parameters, arguments)                      \
    namespace quorava::windows7::first {                                                           \
    result WINAPI name parameters;                                                                 \
    }                                                                                              \
    extern "C" {                                                                                   \
    decltype(&quorava::windows7::first::name) quorava_import_##name __asm__(                       \
        "__imp_" QUORAVA_WINAPI_SYMBOL(name, bytes)) = &quorava::windows7::first::name;            \
    result WINAPI quorava_direct_##name parameters __asm__(QUORAVA_WINAPI_SYMBOL(name, bytes));    \
    result WINAPI quorava_direct_##name parameters                                                 \
    {                                                                                              \
        return quorava_import_##name arguments;                                                    \
    }                                                                                              \
    }                                                                                              \
    static_assert(std::is_same_v<decltype(&::name), decltype(quorava_import_##name)>,              \
                  "the stand-in for " #name " must have the system's signature");                  \
    static_assert(sizeof(void *) == 8 ||                                                           \
                      quorava::windows7::argumentBytes(&quorava::windows7::first::name) == bytes,  \
                  "the decorated name of " #name " must count its arguments' bytes");              \
    result WINAPI quorava::windows7::first::name parameters                                        \
    {                                                                                              \
        return settle(quorava_import_##name, Library::library, #name,                              \
                      &quorava::windows7::instead::name) arguments;                                \
    }

// The Windows 7 ways, each with the signature of the function it stands in for.
namespace quorava::windows7::instead {

// --- DPI (Windows 8.1 and 10). On Windows 7 the process is aware of the system DPI (its
// manifest says so) and every window and monitor has that DPI.

HRESULT WINAPI GetProcessDpiAwareness(HANDLE process, PROCESS_DPI_AWARENESS *awareness)
{
    if (process && GetProcessId(process) != GetCurrentProcessId())
        return E_INVALIDARG;
    *awareness = IsProcessDPIAware() ? PROCESS_SYSTEM_DPI_AWARE : PROCESS_DPI_UNAWARE;
    return S_OK;
}

HRESULT WINAPI SetProcessDpiAwareness(PROCESS_DPI_AWARENESS awareness)
{
    if (awareness == PROCESS_DPI_UNAWARE)
        return IsProcessDPIAware() ? E_ACCESSDENIED : S_OK;
    // Per-monitor awareness is not to be had: the system DPI is the best there is.
    return SetProcessDPIAware() ? S_OK : E_FAIL;
}

HRESULT WINAPI GetDpiForMonitor(HMONITOR, MONITOR_DPI_TYPE, UINT *dpiX, UINT *dpiY)
{
    *dpiX = *dpiY = systemDpi();
    return S_OK;
}

} // namespace quorava::windows7::instead

QUORAVA_STAND_IN(Shcore, HRESULT, GetProcessDpiAwareness, 8,
                 (HANDLE process, PROCESS_DPI_AWARENESS *awareness), (process, awareness))
QUORAVA_STAND_IN(Shcore, HRESULT, SetProcessDpiAwareness, 4, (PROCESS_DPI_AWARENESS awareness),
                 (awareness))
QUORAVA_STAND_IN(Shcore, HRESULT, GetDpiForMonitor, 16,
                 (HMONITOR monitor, MONITOR_DPI_TYPE type, UINT *dpiX, UINT *dpiY),
                 (monitor, type, dpiX, dpiY))

namespace quorava::windows7::instead {
namespace {

int processAwareness()
{
    PROCESS_DPI_AWARENESS awareness = PROCESS_DPI_UNAWARE;
    if (FAILED(quorava_import_GetProcessDpiAwareness(nullptr, &awareness)))
        return PROCESS_DPI_UNAWARE;
    return awareness;
}

// Windows 8.1 has a DPI for each monitor but not for each window: a window's is its monitor's.
UINT dpiOfWindow(HWND window)
{
    if (processAwareness() != PROCESS_PER_MONITOR_DPI_AWARE)
        return systemDpi();
    UINT dpiX = 0;
    UINT dpiY = 0;
    const HMONITOR monitor = MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST);
    if (FAILED(quorava_import_GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpiX, &dpiY)))
        return systemDpi();
    return dpiY;
}

void scaleFontHeight(LOGFONTW &font, UINT dpi)
{
    font.lfHeight = MulDiv(font.lfHeight, int(dpi), int(systemDpi()));
}

} // namespace

UINT WINAPI GetDpiForWindow(HWND window)
{
    return dpiOfWindow(window);
}

int WINAPI GetSystemMetricsForDpi(int index, UINT dpi)
{
    // Qt asks only for sizes of frames and captions, which the system gives at its own DPI.
    return MulDiv(GetSystemMetrics(index), int(dpi), int(systemDpi()));
}

BOOL WINAPI AdjustWindowRectExForDpi(RECT *rect, DWORD style, BOOL menu, DWORD exStyle, UINT)
{
    // Before Windows 10 frames keep the system DPI's size on every monitor.
    return AdjustWindowRectEx(rect, style, menu, exStyle);
}

BOOL WINAPI EnableNonClientDpiScaling(HWND)
{
    // Nothing to enable: before Windows 10 no program's window frame is scaled.
    return TRUE;
}

DPI_AWARENESS_CONTEXT WINAPI GetWindowDpiAwarenessContext(HWND)
{
    switch (processAwareness()) {
    case PROCESS_PER_MONITOR_DPI_AWARE:
        return DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE;
    case PROCESS_SYSTEM_DPI_AWARE:
        return DPI_AWARENESS_CONTEXT_SYSTEM_AWARE;
    default:
        return DPI_AWARENESS_CONTEXT_UNAWARE;
    }
}

DPI_AWARENESS WINAPI GetAwarenessFromDpiAwarenessContext(DPI_AWARENESS_CONTEXT context)
{
    if (context == DPI_AWARENESS_CONTEXT_UNAWARE ||
        context == DPI_AWARENESS_CONTEXT_UNAWARE_GDISCALED)
        return DPI_AWARENESS_UNAWARE;
    if (context == DPI_AWARENESS_CONTEXT_SYSTEM_AWARE)
        return DPI_AWARENESS_SYSTEM_AWARE;
    if (context == DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE ||
        context == DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2)
        return DPI_AWARENESS_PER_MONITOR_AWARE;
    return DPI_AWARENESS_INVALID;
}

BOOL WINAPI SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT context)
{
    // Scaled window frames (V2) exist only from Windows 10 on; the caller then asks for
    // per-monitor awareness the older way.
    PROCESS_DPI_AWARENESS awareness = PROCESS_PER_MONITOR_DPI_AWARE;
    if (context == DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return FALSE;
    }
    if (context == DPI_AWARENESS_CONTEXT_SYSTEM_AWARE)
        awareness = PROCESS_SYSTEM_DPI_AWARE;
    else if (context != DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE)
        awareness = PROCESS_DPI_UNAWARE;
    const HRESULT result = quorava_import_SetProcessDpiAwareness(awareness);
    if (FAILED(result)) {
        SetLastError(result == E_ACCESSDENIED ? ERROR_ACCESS_DENIED : ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return TRUE;
}

BOOL WINAPI SystemParametersInfoForDpi(UINT action, UINT parameter, void *data, UINT update,
                                       UINT dpi)
{
    if (!SystemParametersInfoW(action, parameter, data, update))
        return FALSE;
    // The fonts come at the system DPI; Qt asks for these two only.
    if (dpi == systemDpi())
        return TRUE;
    if (action == SPI_GETICONTITLELOGFONT) {
        scaleFontHeight(*static_cast<LOGFONTW *>(data), dpi);
    } else if (action == SPI_GETNONCLIENTMETRICS) {
        auto &metrics = *static_cast<NONCLIENTMETRICSW *>(data);
        for (LOGFONTW *font : {&metrics.lfCaptionFont, &metrics.lfSmCaptionFont,
                               &metrics.lfMenuFont, &metrics.lfStatusFont, &metrics.lfMessageFont})
            scaleFontHeight(*font, dpi);
    }
    return TRUE;
}

// --- Timers (Windows 8): an ordinary timer; the system may not bunch its ticks with others.

UINT_PTR WINAPI SetCoalescableTimer(HWND window, UINT_PTR id, UINT milliseconds,
                                    TIMERPROC procedure, ULONG)
{
    return SetTimer(window, id, milliseconds, procedure);
}

// --- Pointer input (Windows 8). Windows 7 sends no WM_POINTER message, so nothing asks for a
// pointer's data; the program takes mouse and touch messages there instead (WM_TOUCH, and
// mouse messages the system makes from touch).

namespace {
BOOL noPointerInput()
{
    SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
    return FALSE;
}
} // namespace

BOOL WINAPI GetPointerType(UINT32, POINTER_INPUT_TYPE *)
{
    return noPointerInput();
}
BOOL WINAPI GetPointerInfo(UINT32, POINTER_INFO *)
{
    return noPointerInput();
}
BOOL WINAPI GetPointerFrameTouchInfo(UINT32, UINT32 *, POINTER_TOUCH_INFO *)
{
    return noPointerInput();
}
BOOL WINAPI GetPointerFrameTouchInfoHistory(UINT32, UINT32 *, UINT32 *, POINTER_TOUCH_INFO *)
{
    return noPointerInput();
}
BOOL WINAPI GetPointerPenInfo(UINT32, POINTER_PEN_INFO *)
{
    return noPointerInput();
}
BOOL WINAPI GetPointerPenInfoHistory(UINT32, UINT32 *, POINTER_PEN_INFO *)
{
    return noPointerInput();
}
BOOL WINAPI SkipPointerFrameMessages(UINT32)
{
    return noPointerInput();
}

// --- Screen rotation (Windows 8): there is none to prefer.

BOOL WINAPI GetDisplayAutoRotationPreferences(ORIENTATION_PREFERENCE *)
{
    SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
    return FALSE;
}

BOOL WINAPI SetDisplayAutoRotationPreferences(ORIENTATION_PREFERENCE)
{
    SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
    return FALSE;
}

// --- Direct3D (DXGI 1.3, Windows 8.1): DXGI 1.1's factory, which Windows 7 has.

HRESULT WINAPI CreateDXGIFactory2(UINT, REFIID interfaceId, void **factory)
{
    using CreateFactory1 = HRESULT(WINAPI *)(REFIID, void **);
    const auto create = systemFunction<CreateFactory1>(Library::Dxgi, "CreateDXGIFactory1");
    if (!create) {
        *factory = nullptr;
        return DXGI_ERROR_UNSUPPORTED;
    }
    return create(interfaceId, factory);
}

// --- WinRT (Windows 8): none. Qt asks it only whether a tablet is in tablet mode.

HRESULT WINAPI RoGetActivationFactory(HSTRING, REFIID, void **factory)
{
    *factory = nullptr;
    return REGDB_E_CLASSNOTREG;
}

HRESULT WINAPI WindowsCreateStringReference(PCWSTR, UINT32, HSTRING_HEADER *, HSTRING *string)
{
    *string = nullptr;
    return E_NOTIMPL;
}

// --- Waiting on an address (Windows 8), for Qt's mutexes. One lock and one condition
// variable serve every address: a waiter checks the value and sleeps under the lock, a waker
// takes the lock after changing the value, so no wake is lost. Waking every waiter where one
// was asked for is allowed: callers check their value again after each wake.

namespace {
SRWLOCK addressLock = SRWLOCK_INIT;
CONDITION_VARIABLE addressChanged = CONDITION_VARIABLE_INIT;

bool valueStillEquals(volatile void *address, const void *expected, SIZE_T size)
{
    switch (size) {
    case 1:
        return __atomic_load_n(static_cast<volatile UINT8 *>(address), __ATOMIC_SEQ_CST) ==
               *static_cast<const UINT8 *>(expected);
    case 2:
        return __atomic_load_n(static_cast<volatile UINT16 *>(address), __ATOMIC_SEQ_CST) ==
               *static_cast<const UINT16 *>(expected);
    case 4:
        return __atomic_load_n(static_cast<volatile UINT32 *>(address), __ATOMIC_SEQ_CST) ==
               *static_cast<const UINT32 *>(expected);
    default:
        return __atomic_load_n(static_cast<volatile UINT64 *>(address), __ATOMIC_SEQ_CST) ==
               *static_cast<const UINT64 *>(expected);
    }
}

void wakeEveryWaiter()
{
    AcquireSRWLockExclusive(&addressLock);
    WakeAllConditionVariable(&addressChanged);
    ReleaseSRWLockExclusive(&addressLock);
}
} // namespace

BOOL WINAPI WaitOnAddress(volatile void *address, void *expected, SIZE_T size, DWORD milliseconds)
{
    if (size != 1 && size != 2 && size != 4 && size != 8) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    BOOL woken = TRUE;
    AcquireSRWLockExclusive(&addressLock);
    if (valueStillEquals(address, expected, size))
        woken = SleepConditionVariableSRW(&addressChanged, &addressLock, milliseconds, 0);
    ReleaseSRWLockExclusive(&addressLock);
    return woken; // FALSE with ERROR_TIMEOUT when the time ran out
}

void WINAPI WakeByAddressSingle(void *)
{
    wakeEveryWaiter();
}

void WINAPI WakeByAddressAll(void *)
{
    wakeEveryWaiter();
}

} // namespace quorava::windows7::instead

QUORAVA_STAND_IN(User32, UINT, GetDpiForWindow, 4, (HWND window), (window))
QUORAVA_STAND_IN(User32, int, GetSystemMetricsForDpi, 8, (int index, UINT dpi), (index, dpi))
QUORAVA_STAND_IN(User32, BOOL, AdjustWindowRectExForDpi, 20,
                 (RECT * rect, DWORD style, BOOL menu, DWORD exStyle, UINT dpi),
                 (rect, style, menu, exStyle, dpi))
QUORAVA_STAND_IN(User32, BOOL, EnableNonClientDpiScaling, 4, (HWND window), (window))
QUORAVA_STAND_IN(User32, DPI_AWARENESS_CONTEXT, GetWindowDpiAwarenessContext, 4, (HWND window),
                 (window))
QUORAVA_STAND_IN(User32, DPI_AWARENESS, GetAwarenessFromDpiAwarenessContext, 4,
                 (DPI_AWARENESS_CONTEXT context), (context))
QUORAVA_STAND_IN(User32, BOOL, SetProcessDpiAwarenessContext, 4, (DPI_AWARENESS_CONTEXT context),
                 (context))
QUORAVA_STAND_IN(User32, BOOL, SystemParametersInfoForDpi, 20,
                 (UINT action, UINT parameter, void *data, UINT update, UINT dpi),
                 (action, parameter, data, update, dpi))
QUORAVA_STAND_IN(User32, UINT_PTR, SetCoalescableTimer, 20,
                 (HWND window, UINT_PTR id, UINT milliseconds, TIMERPROC procedure,
                  ULONG tolerance),
                 (window, id, milliseconds, procedure, tolerance))
QUORAVA_STAND_IN(User32, BOOL, GetPointerType, 8, (UINT32 pointer, POINTER_INPUT_TYPE *type),
                 (pointer, type))
QUORAVA_STAND_IN(User32, BOOL, GetPointerInfo, 8, (UINT32 pointer, POINTER_INFO *info),
                 (pointer, info))
QUORAVA_STAND_IN(User32, BOOL, GetPointerFrameTouchInfo, 12,
                 (UINT32 pointer, UINT32 *count, POINTER_TOUCH_INFO *info), (pointer, count, info))
QUORAVA_STAND_IN(User32, BOOL, GetPointerFrameTouchInfoHistory, 16,
                 (UINT32 pointer, UINT32 *entries, UINT32 *count, POINTER_TOUCH_INFO *info),
                 (pointer, entries, count, info))
QUORAVA_STAND_IN(User32, BOOL, GetPointerPenInfo, 8, (UINT32 pointer, POINTER_PEN_INFO *info),
                 (pointer, info))
QUORAVA_STAND_IN(User32, BOOL, GetPointerPenInfoHistory, 12,
                 (UINT32 pointer, UINT32 *entries, POINTER_PEN_INFO *info),
                 (pointer, entries, info))
QUORAVA_STAND_IN(User32, BOOL, SkipPointerFrameMessages, 4, (UINT32 pointer), (pointer))
QUORAVA_STAND_IN(User32, BOOL, GetDisplayAutoRotationPreferences, 4,
                 (ORIENTATION_PREFERENCE * preference), (preference))
QUORAVA_STAND_IN(User32, BOOL, SetDisplayAutoRotationPreferences, 4,
                 (ORIENTATION_PREFERENCE preference), (preference))
QUORAVA_STAND_IN(Dxgi, HRESULT, CreateDXGIFactory2, 12,
                 (UINT flags, REFIID interfaceId, void **factory), (flags, interfaceId, factory))
QUORAVA_STAND_IN(Combase, HRESULT, RoGetActivationFactory, 12,
                 (HSTRING classId, REFIID interfaceId, void **factory),
                 (classId, interfaceId, factory))
QUORAVA_STAND_IN(Combase, HRESULT, WindowsCreateStringReference, 16,
                 (PCWSTR text, UINT32 length, HSTRING_HEADER *header, HSTRING *string),
                 (text, length, header, string))
QUORAVA_STAND_IN(KernelBase, BOOL, WaitOnAddress, 16,
                 (volatile void *address, void *expected, SIZE_T size, DWORD milliseconds),
                 (address, expected, size, milliseconds))
QUORAVA_STAND_IN(KernelBase, void, WakeByAddressSingle, 4, (void *address), (address))
QUORAVA_STAND_IN(KernelBase, void, WakeByAddressAll, 4, (void *address), (address))

namespace quorava::windows7 {

bool pretendingWindows7()
{
    // 0 not yet read, 1 no, 2 yes; read once, from any thread.
    static int answer = 0;
    int known = __atomic_load_n(&answer, __ATOMIC_ACQUIRE);
    if (known == 0) {
        known = environmentAsksForWindows7() ? 2 : 1;
        __atomic_store_n(&answer, known, __ATOMIC_RELEASE);
    }
    return known == 2;
}

bool hasPointerInput()
{
    return systemFunction<FARPROC>(Library::User32, "GetPointerType") != nullptr;
}

bool hasPerMonitorDpi()
{
    return systemFunction<FARPROC>(Library::Shcore, "GetDpiForMonitor") != nullptr;
}

bool hasPerMonitorDpiV2()
{
    return systemFunction<FARPROC>(Library::User32, "SetProcessDpiAwarenessContext") != nullptr;
}

} // namespace quorava::windows7
