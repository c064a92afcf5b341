// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#pragma once

#include <QRect>

class QScreen;
class QWidget;

namespace quorava {

// The primary screen's place in the virtual desktop, which need not start at (0, 0): a
// projector set as the primary display often lies right of the laptop's panel. `fallback`
// when there is no screen.
QRect primaryScreenGeometry(QRect fallback = {});

// The screen that holds the centre of `window` (where the teacher has dragged it), else the
// primary screen; nullptr only when there is no screen at all.
QScreen *screenHolding(const QWidget *window);

} // namespace quorava
