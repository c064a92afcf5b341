// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#include "platform_choice.h"

#include <QByteArrayList>

namespace quorava {

namespace {

// Qt itself takes an empty QT_QPA_PLATFORM as not set.
bool platformChosen(const std::optional<QByteArray> &qpaPlatform)
{
    return qpaPlatform && !qpaPlatform->trimmed().isEmpty();
}

} // namespace

std::optional<QByteArray> platformToRequest(const std::optional<QByteArray> &qpaPlatform,
                                            const std::optional<QByteArray> &display)
{
    const bool xServer = display && !display->trimmed().isEmpty();
    if (platformChosen(qpaPlatform) || !xServer)
        return std::nullopt;
    // Qt tries the names in turn: X11 first, Wayland only if the X server cannot be reached.
    return QByteArrayLiteral("xcb;wayland");
}

std::optional<QByteArray> windowsPlatformToRequest(const std::optional<QByteArray> &qpaPlatform,
                                                   const WindowsFeatures &features)
{
    if (platformChosen(qpaPlatform))
        return std::nullopt;
    QByteArrayList options;
    // Told beforehand, Qt asks for no awareness the system cannot give, and warns of nothing.
    if (!features.perMonitorDpiV2)
        options.append(features.perMonitorDpi ? "dpiawareness=2" : "dpiawareness=1");
    // Without pointer messages Qt takes touch from WM_TOUCH and the mouse messages.
    if (!features.pointerInput)
        options.append("nowmpointer");
    if (options.isEmpty())
        return std::nullopt;
    return "windows:" + options.join(',');
}

} // namespace quorava
