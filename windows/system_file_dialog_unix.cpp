// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#include "system_file_dialog.h"

namespace quorava {

bool useSystemFileDialog()
{
    // The desktop's dialog (GTK's, KDE's, a portal's) would differ from one school's desktop
    // to the next, and drop the visual style.
    return false;
}

} // namespace quorava
