// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#include "app/application.h"
#include "app/platform_choice.h"
#include "app/program.h"

#include <optional>

namespace {

std::optional<QByteArray> environmentVariable(const char *name)
{
    if (!qEnvironmentVariableIsSet(name))
        return std::nullopt;
    return qgetenv(name);
}

} // namespace

int main(int argc, char **argv)
{
    // Read by Qt when the application object is created, so chosen before it.
    if (const std::optional<QByteArray> platform = quorava::platformToRequest(
            environmentVariable("QT_QPA_PLATFORM"), environmentVariable("DISPLAY")))
        qputenv("QT_QPA_PLATFORM", *platform);

    quorava::Application application(argc, argv);
    return quorava::runProgram();
}
