// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#include "platform_choice.h"

#include "compat/windows/newer_windows_functions.h"

namespace quorava {

std::optional<QByteArray> platformToRequestHere()
{
    // A DISPLAY in the environment (as under Wine) names an X server that a Windows build of
    // Qt cannot talk to: only the windows platform's options are chosen here.
    std::optional<QByteArray> qpaPlatform;
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qpaPlatform = qgetenv("QT_QPA_PLATFORM");
    return windowsPlatformToRequest(qpaPlatform,
                                    {.pointerInput = windows7::hasPointerInput(),
                                     .perMonitorDpi = windows7::hasPerMonitorDpi(),
                                     .perMonitorDpiV2 = windows7::hasPerMonitorDpiV2()});
}

} // namespace quorava
