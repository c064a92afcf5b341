// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#pragma once

namespace quorava {

// Reading the system's font configuration and font list (fontconfig) takes several
// milliseconds, and Qt does it only when the main window's controls first measure their
// text. Started before the application object, on a thread of its own, it runs while Qt
// connects to the display instead.
void startReadingFontConfiguration();
// Waits for that reading; call it before anything measures or draws text. Does nothing when
// it was never started.
void finishReadingFontConfiguration();

} // namespace quorava
