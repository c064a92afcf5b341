// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#include "program_icon.h"

using namespace Qt::Literals::StringLiterals;

namespace quorava {

QIcon programIcon()
{
    QIcon icon;
    icon.addFile(u":/quorava.ico"_s, QSize(48, 48));
    for (const int size : {16, 24, 32, 64, 128, 256})
        icon.addFile(u":/icons/quorava_%1.png"_s.arg(size), QSize(size, size));
    return icon;
}

} // namespace quorava
