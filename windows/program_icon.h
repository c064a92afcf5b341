// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#pragma once

#include <QIcon>

namespace quorava {

// The icon of the program's windows: its 48 px ICO and the same badge at 16, 24, 32, 64, 128
// and 256 px, so that a title bar or a task bar finds its exact size, also at twice the scale.
// The pictures are read once for the process.
QIcon programIcon();

} // namespace quorava
