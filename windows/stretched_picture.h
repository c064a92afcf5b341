// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#pragma once

#include <QImage>
#include <QString>

class QPainter;

namespace quorava {

// A background picture drawn stretched over a whole area, both axes scaled on their own.
// The picture is decoded once; a scaled copy is made once per size, never per paint.
class StretchedPicture {
public:
    explicit StretchedPicture(QImage decoded);

    bool isNull() const { return m_decoded.isNull(); }

    // Prepares the copy for `size`; cheap when the size has not changed.
    void prepare(QSize size);
    // Draws over `area`, or fills it with `fallback` when the picture could not be decoded.
    void paint(QPainter &painter, const QRect &area, const QColor &fallback);

private:
    QImage m_decoded;
    QImage m_scaled;
};

} // namespace quorava
