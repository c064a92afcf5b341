// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#include "escape_repeat_guard.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace quorava {

void EscapeRepeatGuard::installOnce()
{
    static EscapeRepeatGuard *guard = nullptr;
    if (guard || !QCoreApplication::instance())
        return;
    guard = new EscapeRepeatGuard(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(guard);
}

bool EscapeRepeatGuard::isRepeat(const QKeyEvent &press) const
{
    // Events made by the program itself carry no time.
    return press.isAutoRepeat() ||
           (press.timestamp() != 0 && press.timestamp() == m_lastReleaseTimestamp);
}

bool EscapeRepeatGuard::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyRelease: {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape)
            m_lastReleaseTimestamp = key->timestamp();
        break;
    }
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Escape || !isRepeat(*key))
            break;
        // Taken as an ordinary key by the focused control, so no shortcut sees it; the key
        // press that follows is dropped.
        key->accept();
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace quorava
