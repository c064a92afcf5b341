// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#include "qt_draw_clock.h"

#include <algorithm>
#include <limits>

namespace quorava {

QtDrawClock::QtDrawClock(QObject *parent) : QObject(parent)
{
    // nowMs() counts from the clock's construction.
    m_elapsed.start();
    m_wakeTimer.setSingleShot(true);
    m_wakeTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_wakeTimer, &QTimer::timeout, this, [this] { wake(); });
}

QtDrawClock::~QtDrawClock()
{
    m_wakeTimer.stop();
}

qint64 QtDrawClock::nowMs() const
{
    return m_elapsed.elapsed();
}

void QtDrawClock::wakeAt(qint64 dueMs)
{
    // A past due time gives delay 0, and very distant ones are capped at the largest int that
    // QTimer takes.
    const qint64 delay = std::clamp<qint64>(dueMs - nowMs(), 0, std::numeric_limits<int>::max());
    // Starting an active single-shot timer restarts it, replacing the earlier request.
    m_wakeTimer.start(int(delay));
}

void QtDrawClock::cancelWake()
{
    m_wakeTimer.stop();
}

} // namespace quorava
