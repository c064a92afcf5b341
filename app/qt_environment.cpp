// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#include "qt_environment.h"

#include "app/platform_choice.h"

#include <QByteArray>

#include <optional>

namespace quorava {

void setUpQtEnvironment()
{
    if (const std::optional<QByteArray> platform = platformToRequestHere())
        qputenv("QT_QPA_PLATFORM", *platform);
    // Qt's FreeType engine makes the bold of a face that has none (WenQuanYi Micro Hei) only
    // below 64 px unless told otherwise; the band's name is 96 px. Read as each font is made.
    // Faces with a bold of their own, and Windows' own font engine, are not affected.
    if (!qEnvironmentVariableIsSet("QT_NO_SYNTHESIZED_BOLD_LIMIT"))
        qputenv("QT_NO_SYNTHESIZED_BOLD_LIMIT", "1");
}

} // namespace quorava
