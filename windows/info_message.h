// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#pragma once

#include <QString>

#include <functional>
#include <memory>

class QMessageBox;
class QWidget;

namespace quorava {

// The program's information box: caption "信息：", the text shown as plain text, one OK
// button, no icon, owned by no window and modal for the whole application. It appears
// centred over `over` (when given), on that window's screen.
std::unique_ptr<QMessageBox> createInformationBox(const QString &text,
                                                  const QWidget *over = nullptr);
// Shows the box over `over` and returns once it has been dismissed, in whatever way.
void showInformation(const QString &text, const QWidget *over);

// Test seam: while set, showInformation() hands the text here instead of showing a box.
void setInformationSinkForTesting(std::function<void(const QString &text)> sink);

} // namespace quorava
