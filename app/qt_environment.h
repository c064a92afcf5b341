// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#pragma once

namespace quorava {

// What the program tells Qt through its environment. Qt reads these as it starts and as it
// makes each font, so this runs first, before the application object exists and while the
// process has no other thread.
void setUpQtEnvironment();

} // namespace quorava
