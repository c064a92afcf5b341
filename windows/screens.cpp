// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#include "screens.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace quorava {

QRect primaryScreenGeometry(QRect fallback)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // No primary screen at all gives `fallback`, an empty rect by default.
    return screen ? screen->geometry() : fallback;
}

QScreen *screenHolding(const QWidget *window)
{
    if (window) {
        // screenAt() gives null when the frame's centre lies on no screen, such as in a gap
        // between screens; the primary screen is used then.
        if (QScreen *screen = QGuiApplication::screenAt(window->frameGeometry().center()))
            return screen;
    }
    return QGuiApplication::primaryScreen();
}

} // namespace quorava
