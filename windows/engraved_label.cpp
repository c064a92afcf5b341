// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#include "engraved_label.h"

#include "windows/text/text_cuts.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace quorava {

namespace {

// The band as a screen reader sees it: static text whose name is the caption, cut to a
// length that can be spoken.
class EngravedLabelAccessible : public QAccessibleWidget {
public:
    explicit EngravedLabelAccessible(QWidget *label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return announcedName(static_cast<const EngravedLabel *>(widget())->text());
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface *accessibleBand(const QString &className, QObject *object)
{
    if (className == u"quorava::EngravedLabel"_s && object && object->isWidgetType())
        return new EngravedLabelAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

EngravedLabel::EngravedLabel(QWidget *parent) : QWidget(parent)
{
    static const bool accessibleBandInstalled = [] {
        QAccessible::installFactory(accessibleBand);
        return true;
    }();
    Q_UNUSED(accessibleBandInstalled);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void EngravedLabel::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    forgetShownText();
    if (accessibleName().isEmpty()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    Q_EMIT textChanged(m_text);
}

QString EngravedLabel::shownText() const
{
    if (!m_shownKnown) {
        // Far enough past both edges that the cut ends, whose joining and marks may differ
        // from the whole caption's, stay out of sight.
        const QFontMetricsF metrics(font());
        const qreal reach = width() + 2 * metrics.height();
        const TextSpan shown =
            text_cuts::visibleMiddle(m_text, reach, metrics.height(), [&metrics](QStringView part) {
                return metrics.horizontalAdvance(part.toString());
            });
        m_shownIsPart = shown.length < m_text.size();
        m_shown = m_shownIsPart ? shown.of(m_text).toString() : m_text;
        m_shownRightToLeft = m_shownIsPart && m_text.isRightToLeft();
        m_shownKnown = true;
    }
    return m_shown;
}

void EngravedLabel::forgetShownText()
{
    m_shownKnown = false;
    m_shown.clear();
    update();
}

void EngravedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_background);
    const QString shown = shownText();
    if (shown.isEmpty())
        return;
    // No Qt::TextShowMnemonic: "&" is an ordinary character here.
    const int flags = Qt::AlignCenter | Qt::TextSingleLine;
    // A part of the caption runs in the direction that the whole caption would take.
    const auto direction = [this](QPainter &p) {
        if (m_shownIsPart && p.layoutDirection() == Qt::LayoutDirectionAuto)
            p.setLayoutDirection(m_shownRightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    };

    // Colour glyphs keep their colours in both copies, and on a screen scaled by a fraction
    // one pixel right and down falls between device pixels: there the caption is filled twice.
    const qreal ratio = devicePixelRatioF();
    if (mayHaveColourGlyphs(shown) || ratio != std::floor(ratio)) {
        painter.setFont(font());
        direction(painter);
        painter.setPen(Qt::white);
        painter.drawText(rect(), flags, shown);
        painter.setPen(m_textColour);
        painter.drawText(rect().translated(1, 1), flags, shown);
        return;
    }

    // Glyphs this large are filled from their outlines at every paint, which is most of the
    // paint's time. So the caption is filled once, in the text colour, into a layer around
    // its line (with room for marks stacked above or below it), and the layer is laid down
    // twice: turned white, then as it is one pixel right and down.
    // The copy one pixel right and down brings in ink from one pixel beyond the left and top.
    const QFontMetricsF metrics(font());
    const qreal room = metrics.height() / 2 + 2;
    const QRect area = metrics.boundingRect(QRectF(rect()), flags, shown)
                           .adjusted(-room, -room, room, room)
                           .toAlignedRect() &
                       rect().adjusted(-1, -1, 0, 0);
    if (area.isEmpty())
        return;
    QImage ink((QSizeF(area.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    ink.setDevicePixelRatio(ratio);
    ink.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
    ink.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
    ink.fill(Qt::transparent);
    {
        QPainter inkPainter(&ink);
        inkPainter.translate(-area.topLeft());
        inkPainter.setFont(font());
        inkPainter.setPen(m_textColour);
        direction(inkPainter);
        inkPainter.drawText(rect(), flags, shown);
    }
    QImage white = ink;
    {
        QPainter whitePainter(&white);
        whitePainter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        whitePainter.fillRect(white.rect(), Qt::white);
    }
    painter.drawImage(area.topLeft(), white);
    painter.drawImage(area.topLeft() + QPoint(1, 1), ink);
}

void EngravedLabel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    forgetShownText();
}

void EngravedLabel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        forgetShownText();
}

} // namespace quorava
