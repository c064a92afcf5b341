// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#pragma once

class QCoreApplication;

namespace quorava {

// Loads Qt's own Simplified Chinese texts (the file dialog's labels and buttons, the message
// box's 确定) and makes Chinese the default locale (the dialog's dates and file types),
// whatever the user's locale is: the program's own texts are Chinese in every locale.
// Returns false, and leaves Qt's English texts, where the translation is not installed.
bool installQtChineseTexts(QCoreApplication &application);

} // namespace quorava
