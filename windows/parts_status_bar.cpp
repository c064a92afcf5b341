// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#include "parts_status_bar.h"

#include <QLabel>
#include <QResizeEvent>

namespace quorava {

namespace {
// Right edges of every part but the last, which ends at the bar's width: kPartCount - 1 entries.
constexpr std::array<int, PartsStatusBar::kPartCount - 1> kRightEdges{40, 140};
}

PartsStatusBar::PartsStatusBar(QWidget *parent) : QStatusBar(parent)
{
    setSizeGripEnabled(false);
    // The labels are never passed to addWidget(), so only placeParts() sets where they sit.
    for (int i = 0; i < kPartCount; ++i) {
        auto *label = new QLabel(this);
        label->setObjectName(QStringLiteral("part%1").arg(i));
        label->setTextFormat(Qt::PlainText);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setIndent(2);
        m_parts[size_t(i)] = label;
    }
}

void PartsStatusBar::setPartText(int part, const QString &text)
{
    if (part < 0 || part >= kPartCount)
        return;
    m_parts[size_t(part)]->setText(text);
}

QString PartsStatusBar::partText(int part) const
{
    if (part < 0 || part >= kPartCount)
        return {};
    return m_parts[size_t(part)]->text();
}

QRect PartsStatusBar::partGeometry(int part) const
{
    if (part < 0 || part >= kPartCount)
        return {};
    return m_parts[size_t(part)]->geometry();
}

void PartsStatusBar::resizeEvent(QResizeEvent *event)
{
    QStatusBar::resizeEvent(event);
    // Runs on every resize, so the last part keeps stretching to the bar's new width.
    placeParts();
}

void PartsStatusBar::placeParts()
{
    int left = 0;
    for (int i = 0; i < kPartCount; ++i) {
        // Example: a bar 100 wide gives parts 0–40 and 40–140 (width 100, past the end); the last
        // has left 140 and right 100, which qMax clamps to width 0.
        const int right = i < kPartCount - 1 ? kRightEdges[size_t(i)] : width();
        m_parts[size_t(i)]->setGeometry(left, 0, qMax(0, right - left), height());
        left = right;
    }
}

} // namespace quorava
