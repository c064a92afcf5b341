// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#include "draw_timers.h"

#include <utility>

namespace quorava {

DrawTimers::DrawTimers(DrawClock &clock) : m_clock(clock)
{
    // Replaces whatever wake handler the clock had before.
    m_clock.setWakeHandler([this] { onWake(); });
}

DrawTimers::~DrawTimers()
{
    stopAll();
    // The clock outlives the timers, so its handler is cleared before this object goes.
    m_clock.setWakeHandler({});
}

int DrawTimers::create(int periodMs)
{
    m_timers.push_back({});
    const int id = int(m_timers.size()) - 1;
    // After stopAll() a new timer stays at period 0.
    if (!m_stoppedForGood && periodMs > 0) {
        start(m_timers.back(), periodMs);
        rearm();
    }
    return id;
}

void DrawTimers::start(Timer &timer, int periodMs)
{
    timer.periodMs = periodMs;
    timer.dueMs = m_clock.nowMs() + periodMs;
    // Each start gets a larger number, which settles ties between equal due times.
    timer.startOrder = ++m_starts;
}

void DrawTimers::setPeriod(int id, int periodMs)
{
    Q_ASSERT(id >= 0 && id < int(m_timers.size()));
    if (m_stoppedForGood)
        return;
    if (periodMs < 0)
        periodMs = 0;
    Timer &timer = m_timers[size_t(id)];
    // Returning before touching dueMs keeps the rhythm of a timer rewritten with its own period.
    if (periodMs == timer.periodMs)
        return;
    // Cleared first, so a write of 0 leaves the timer stopped and a positive write restarts it
    // from now.
    timer.periodMs = 0;
    if (periodMs > 0)
        start(timer, periodMs);
    rearm();
}

int DrawTimers::period(int id) const
{
    Q_ASSERT(id >= 0 && id < int(m_timers.size()));
    return m_timers[size_t(id)].periodMs;
}

void DrawTimers::setTickHandler(std::function<void(int)> handler)
{
    m_tickHandler = std::move(handler);
}

void DrawTimers::stopAll()
{
    m_stoppedForGood = true;
    for (Timer &timer : m_timers)
        timer.periodMs = 0;
    m_clock.cancelWake();
}

const DrawTimers::Timer *DrawTimers::nextDue() const
{
    const Timer *best = nullptr;
    for (const Timer &timer : m_timers) {
        // Stopped timers are skipped; with none running the result is nullptr.
        if (timer.periodMs <= 0)
            continue;
        if (!best || timer.dueMs < best->dueMs ||
            (timer.dueMs == best->dueMs && timer.startOrder < best->startOrder))
            best = &timer;
    }
    return best;
}

void DrawTimers::rearm()
{
    if (const Timer *timer = m_stoppedForGood ? nullptr : nextDue())
        m_clock.wakeAt(timer->dueMs);
    else
        m_clock.cancelWake();
}

void DrawTimers::onWake()
{
    if (m_stoppedForGood)
        return;
    const Timer *due = nextDue();
    // An early wake delivers nothing; a missed tick leaves dueMs in the past, so the next wake
    // comes at once, e.g. period 200, due 1000, busy until 1450: ticks for 1000, 1200 and 1400
    // come back to back, then 1600 waits.
    if (due && due->dueMs <= m_clock.nowMs()) {
        // nextDue() points into m_timers, so the offset is the id.
        const int id = int(due - m_timers.data());
        Timer &timer = m_timers[size_t(id)];
        // Moved on before the handler runs, so that a period written by the handler wins.
        timer.dueMs += timer.periodMs;
        if (m_tickHandler)
            m_tickHandler(id);
    }
    // An early wake, or the next tick: either way ask again for the earliest due time.
    rearm();
}

} // namespace quorava
