// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#include "draw_sequence.h"

#include "app/state/program_state.h"
#include "windows/draw/draw_random.h"

using namespace Qt::Literals::StringLiterals;

namespace quorava {

DrawView::~DrawView() = default;

QString DrawSequence::drawingText()
{
    return u"正在随机抽选中..."_s;
}

QString DrawSequence::revealText()
{
    return u"同学，别看了就是你！"_s;
}

// Members are initialised in declaration order, so m_timers exists before either timer is created;
// reveal gets id 0 and flicker id 1, and when both fall due in the same millisecond the reveal
// tick is delivered first.
DrawSequence::DrawSequence(ProgramState &state, DrawRandom &random, DrawClock &clock,
                           DrawView &view)
    : m_state(state), m_random(random), m_view(view), m_timers(clock),
      m_revealTimer(m_timers.create(kRevealPeriodMs)),
      m_flickerTimer(m_timers.create(kFlickerPeriodMs))
{
    m_timers.setTickHandler([this](int id) { onTick(id); });
}

DrawSequence::~DrawSequence()
{
    // Stops every timer while the state, view and generator are still in use.
    close();
}

void DrawSequence::chooseAtOpening()
{
    // Both writes equal the running periods, so by the timers' rules neither restarts its
    // countdown.
    m_timers.setPeriod(m_revealTimer, kRevealPeriodMs);
    m_timers.setPeriod(m_flickerTimer, kFlickerPeriodMs);
    // With no names, drawName() gives an empty optional, which is what chosen_name is replaced
    // with.
    m_state.replaceChosenName(drawName());
}

void DrawSequence::replay()
{
    // After close() the timers are stopped for good, so a replay would change nothing.
    if (isClosed())
        return;
    m_view.showStatusText(drawingText());
    // Writing a running timer's own period does nothing, so only a stopped timer restarts,
    // counting from now; e.g. after the reveal, replay brings it back 5000 ms later.
    m_timers.setPeriod(m_flickerTimer, kFlickerPeriodMs);
    m_timers.setPeriod(m_revealTimer, kRevealPeriodMs);
}

void DrawSequence::close()
{
    m_timers.stopAll();
}

DrawState DrawSequence::state() const
{
    const bool flickering = flickerPeriod() > 0;
    const bool revealPending = revealPeriod() > 0;
    if (flickering)
        return revealPending ? DrawState::Running : DrawState::RevealedFlickerFinishing;
    return revealPending ? DrawState::FlickerDoneRevealPending : DrawState::Finished;
}

void DrawSequence::onTick(int id)
{
    if (id == m_revealTimer)
        reveal();
    else if (id == m_flickerTimer)
        flickerTick();
}

void DrawSequence::flickerTick()
{
    // Each flicker tick reseeds and draws its own name, unrelated to chosen_name.
    m_view.showBandText(drawName().value_or(QString()));
    const qint32 count = m_state.flickerCount();
    // With the count starting at 0, ticks see 0 to 25, so 26 ticks run, the last about 5200 ms in,
    // after the reveal at 5000 ms.
    if (count < kLastFlickerCount) {
        m_state.setFlickerCount(count + 1);
    } else {
        m_timers.setPeriod(m_flickerTimer, 0);
        m_state.setFlickerCount(0);
    }
}

void DrawSequence::reveal()
{
    m_view.showStatusText(revealText());
    m_view.showBandText(m_state.chosenName().value_or(QString()));
    // Period 0 stops the reveal timer after its single tick.
    m_timers.setPeriod(m_revealTimer, 0);
}

std::optional<QString> DrawSequence::drawName()
{
    const qsizetype count = m_state.nameCount();
    // The window only opens with names; without any there is nothing to draw.
    if (count < 1)
        return std::nullopt;
    m_random.reseed();
    // The draw gives 1 to count, so name() gets a 1-based position.
    return m_state.name(m_random.randomInRange(1, count));
}

} // namespace quorava
