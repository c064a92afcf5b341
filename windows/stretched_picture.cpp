// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#include "stretched_picture.h"

#include <QPainter>

#include <utility>

namespace quorava {

StretchedPicture::StretchedPicture(QImage decoded) : m_decoded(std::move(decoded)) {}

void StretchedPicture::prepare(QSize size)
{
    // Nothing is rescaled for an undecodable picture, an empty size, or a copy already at this
    // size, so repeated paints at one size cost no scaling.
    if (m_decoded.isNull() || size.isEmpty() || m_scaled.size() == size)
        return;
    // At the decoded size the image itself serves as the copy.
    m_scaled = m_decoded.size() == size
                   ? m_decoded
                   : m_decoded.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void StretchedPicture::paint(QPainter &painter, const QRect &area, const QColor &fallback)
{
    if (m_decoded.isNull()) {
        painter.fillRect(area, fallback);
        return;
    }
    // Scaled to exactly the area's size, so drawing at its top-left corner covers the whole area.
    prepare(area.size());
    painter.drawImage(area.topLeft(), m_scaled);
}

} // namespace quorava
