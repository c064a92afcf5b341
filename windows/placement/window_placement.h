// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace quorava {

// Top-left corner that centres a window of `window` on `screen`, a screen's place in the
// virtual desktop: the screen's origin plus half the difference of the sizes, each half
// truncated toward zero (a window larger than the screen gets a negative offset).
QPoint centredWindowPosition(QRect screen, QSize window);

} // namespace quorava
