// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#pragma once

#include <QByteArray>

#include <optional>

namespace quorava {

// The window-system platform to ask Qt for before the application object exists, given the
// environment's QT_QPA_PLATFORM and DISPLAY (std::nullopt for a variable that is not set);
// std::nullopt leaves Qt's own choice. Under Wayland a window cannot place itself, so the
// centred main window and the full-screen draw on the primary display need X11: where the
// user has chosen no platform and an X server is there (XWayland sets DISPLAY), X11 is asked
// for, with Wayland as the fall-back should that server not answer.
std::optional<QByteArray> platformToRequest(const std::optional<QByteArray> &qpaPlatform,
                                            const std::optional<QByteArray> &display);

// What a Windows system offers of what Qt's windows platform would use by default.
struct WindowsFeatures {
    bool pointerInput = true;    // WM_POINTER messages: Windows 8
    bool perMonitorDpi = true;   // a DPI for each monitor: Windows 8.1
    bool perMonitorDpiV2 = true; // scaled window frames too: Windows 10 1703
};

// The same on Windows, which has one window system: Qt's own choice where the system has all
// Qt uses by default; on older Windows (7, 8, 8.1), the windows platform with what the
// system has: the DPI awareness it offers, and mouse and touch messages in place of pointer
// messages. A platform the user chose stays.
std::optional<QByteArray> windowsPlatformToRequest(const std::optional<QByteArray> &qpaPlatform,
                                                   const WindowsFeatures &features);

// The same for this process, from its environment and its system.
std::optional<QByteArray> platformToRequestHere();

} // namespace quorava
