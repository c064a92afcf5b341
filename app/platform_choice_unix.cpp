// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#include "platform_choice.h"

namespace quorava {

namespace {

std::optional<QByteArray> environmentVariable(const char *name)
{
    if (!qEnvironmentVariableIsSet(name))
        return std::nullopt;
    return qgetenv(name);
}

} // namespace

std::optional<QByteArray> platformToRequestHere()
{
    return platformToRequest(environmentVariable("QT_QPA_PLATFORM"),
                             environmentVariable("DISPLAY"));
}

} // namespace quorava
