// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#include "draw_random.h"

#include <QElapsedTimer>

#include <algorithm>
#include <utility>

namespace quorava {

DrawRandom::DrawRandom(std::function<quint32()> millisecondTicks)
    : m_ticks(std::move(millisecondTicks))
{
}

void DrawRandom::reseed()
{
    // The sum wraps modulo 2^32, and the accumulator grows by 100 to 355 on each reseed, so two
    // reseeds at the same tick get different seeds; e.g. ticks 1000 with A 0 give state 1000, then
    // A becomes (1000 & 255) + 100 = 232 + 100 = 332.
    const quint32 seed = m_ticks() + m_accumulator;
    m_state = seed;
    m_accumulator += (seed & 255u) + 100u;
}

quint32 DrawRandom::next()
{
    m_state = m_state * kMultiplier + kIncrement;
    // The state wraps modulo 2^32, and bits 16 to 30 form the 15-bit output.
    return (m_state >> 16) & 32767u;
}

qint64 DrawRandom::randomInRange(qint64 low, qint64 high)
{
    low = std::max<qint64>(low, 0);
    high = std::max<qint64>(high, 0);
    if (low > high)
        std::swap(low, high);
    if (low == high)
        return low;
    // Both bounds are non-negative, so the count of values fits unsigned 64 bits.
    const quint64 range = quint64(high) - quint64(low) + 1;
    if (range <= kSingleOutputRange)
        return low + qint64(next() % range);
    const quint64 upper = next();
    // The first output becomes bits 15 to 29 and the second bits 0 to 14.
    const quint64 combined = (upper << 15) | next();
    return low + qint64(combined % range);
}

quint32 systemMillisecondTicks()
{
    QElapsedTimer timer;
    timer.start();
    // The cast keeps only the low 32 bits of the millisecond count.
    return quint32(quint64(timer.msecsSinceReference()));
}

DrawRandom &processDrawRandom()
{
    // Built on the first call and kept until the process ends.
    static DrawRandom random(systemMillisecondTicks);
    return random;
}

} // namespace quorava
