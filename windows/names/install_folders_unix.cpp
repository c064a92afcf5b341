// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#include "import_start_folder.h"

namespace quorava {

QStringList installFolders()
{
    // The bin folder of the prefix the program was built for (CMAKE_INSTALL_PREFIX): a copy
    // there was installed by a package or by `cmake --install`.
    return {QString::fromUtf8(QUORAVA_INSTALL_BINDIR)};
}

} // namespace quorava
