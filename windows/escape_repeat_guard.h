// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#pragma once

#include <QObject>

class QKeyEvent;

namespace quorava {

// Keeps the repeats of a held Esc from closing a window. Both windows close on a fresh Esc
// through a shortcut that ignores repeats, but on X11 Qt marks a repeat as such only when
// the server's release and press of it arrive together: now and then, and always around a
// window switch, a repeat comes as a release and a press of the same moment, both unmarked.
// No hand releases and presses a key within one millisecond, so a press at the very time of
// the last release is a repeat too. Installed on the application, once.
class EscapeRepeatGuard : public QObject {
    Q_OBJECT
public:
    static void installOnce();

    // Whether this press of Esc repeats a held key rather than being pressed afresh.
    bool isRepeat(const QKeyEvent &press) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;

    quint64 m_lastReleaseTimestamp = 0;
};

} // namespace quorava
