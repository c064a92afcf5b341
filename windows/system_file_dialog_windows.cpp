// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#include "system_file_dialog.h"

namespace quorava {

bool useSystemFileDialog()
{
    return true;
}

} // namespace quorava
