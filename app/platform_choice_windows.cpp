// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#include "platform_choice.h"

namespace quorava {

std::optional<QByteArray> platformToRequestHere()
{
    // Qt's own choice, Windows' window system. A DISPLAY in the environment (as under Wine)
    // names an X server that a Windows build of Qt cannot talk to.
    return std::nullopt;
}

} // namespace quorava
