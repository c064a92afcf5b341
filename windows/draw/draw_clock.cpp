// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#include "draw_clock.h"

#include <utility>

namespace quorava {

DrawClock::~DrawClock() = default;

void DrawClock::setWakeHandler(std::function<void()> handler)
{
    m_wakeHandler = std::move(handler);
}

void DrawClock::wake()
{
    if (m_wakeHandler)
        m_wakeHandler();
}

} // namespace quorava
