// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#include "platform_choice.h"

namespace quorava {

std::optional<QByteArray> platformToRequest(const std::optional<QByteArray> &qpaPlatform,
                                            const std::optional<QByteArray> &display)
{
    // Qt itself takes an empty QT_QPA_PLATFORM as not set.
    const bool platformChosen = qpaPlatform && !qpaPlatform->trimmed().isEmpty();
    const bool xServer = display && !display->trimmed().isEmpty();
    if (platformChosen || !xServer)
        return std::nullopt;
    // Qt tries the names in turn: X11 first, Wayland only if the X server cannot be reached.
    return QByteArrayLiteral("xcb;wayland");
}

} // namespace quorava
