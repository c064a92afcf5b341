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

// The same for this process, from its environment; on Windows, which has one window system,
// always std::nullopt.
std::optional<QByteArray> platformToRequestHere();

} // namespace quorava
