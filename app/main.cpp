// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#include "app/application.h"
#include "app/platform_choice.h"
#include "app/program.h"

int main(int argc, char **argv)
{
    // Read by Qt when the application object is created, so chosen before it.
    if (const std::optional<QByteArray> platform = quorava::platformToRequestHere())
        qputenv("QT_QPA_PLATFORM", *platform);

    quorava::Application application(argc, argv);
    return quorava::runProgram();
}
