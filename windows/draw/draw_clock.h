// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#pragma once

#include <QtGlobal>

#include <functional>

namespace quorava {

// Where the draw's timers get their time from. The owner of the timers asks for one wake at
// a time; the clock calls the wake handler once that moment has come (or later).
class DrawClock {
public:
    virtual ~DrawClock();

    virtual qint64 nowMs() const = 0;
    // Replaces any earlier request. A time already past wakes as soon as possible.
    virtual void wakeAt(qint64 dueMs) = 0;
    virtual void cancelWake() = 0;

    void setWakeHandler(std::function<void()> handler);

protected:
    // For implementations: the requested moment has come.
    void wake();

private:
    std::function<void()> m_wakeHandler;
};

} // namespace quorava
