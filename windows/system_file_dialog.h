// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#pragma once

namespace quorava {

// Whether the import shows the system's own open-file dialog. On Windows it is the one a
// teacher knows, with the desktop, the documents and the USB drives in its side bar. On Linux
// it is Qt's own, which looks the same on every desktop and wears the program's visual style.
bool useSystemFileDialog();

} // namespace quorava
