// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#pragma once

// The program runs on Windows 7 SP1 to 11 from one .exe. Qt calls some functions that only
// Windows 8, 8.1 or 10 have; importing them would keep Windows 7's loader from starting the
// program at all. This layer stands in for their import entries at link time: each is looked
// up once, at its first call, and the system's own function is used where it exists; where it
// does not, a way that Windows 7 offers is taken instead (system DPI from the screen's device
// context, SetTimer, a wait on a condition variable, no WinRT).
//
// QUORAVA_PRETEND_WINDOWS7=1 in the environment makes the layer act as if none of the newer
// functions existed, so that the Windows 7 ways run in the tests on any Windows or Wine.

namespace quorava::windows7 {

// Whether this process behaves as on Windows 7 because the environment asks it to.
bool pretendingWindows7();

// Pointer input messages (WM_POINTER): Windows 8.
bool hasPointerInput();
// A DPI of its own for each monitor (SetProcessDpiAwareness, GetDpiForMonitor): Windows 8.1.
bool hasPerMonitorDpi();
// Per-monitor DPI awareness with scaled window frames (SetProcessDpiAwarenessContext):
// Windows 10 1703.
bool hasPerMonitorDpiV2();

} // namespace quorava::windows7
