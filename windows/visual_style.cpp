// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#include "visual_style.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOption>

using namespace Qt::Literals::StringLiterals;

namespace quorava {

namespace {

// Each entry lists its twelve colours in the field order of VisualScheme, from buttonFrame to
// mark, and entry n-1 holds scheme n.
const VisualScheme kSchemes[3] = {
    // 1: blue tones
    {QColor(0, 60, 116), QColor(255, 255, 255), QColor(214, 208, 197), QColor(206, 203, 190),
     QColor(241, 240, 234), QColor(248, 179, 48), QColor(105, 130, 238), QColor(201, 199, 186),
     QColor(245, 244, 234), QColor(123, 158, 189), QColor(208, 208, 191), QColor(33, 161, 33)},
    // 2: olive-green tones
    {QColor(55, 98, 6), QColor(255, 255, 250), QColor(211, 213, 180), QColor(200, 204, 170),
     QColor(240, 241, 228), QColor(232, 176, 64), QColor(143, 168, 80), QColor(202, 205, 180),
     QColor(245, 246, 235), QColor(164, 185, 127), QColor(185, 197, 155), QColor(72, 124, 22)},
    // 3: silver tones
    {QColor(21, 66, 139), QColor(255, 255, 255), QColor(214, 213, 225), QColor(200, 199, 212),
     QColor(240, 240, 245), QColor(255, 191, 86), QColor(142, 143, 177), QColor(196, 195, 206),
     QColor(243, 243, 247), QColor(198, 197, 215), QColor(191, 190, 205), QColor(75, 75, 110)},
};

// 0 means the style is off. Only switchVisualStyle changes it, so it always agrees with the style
// it last installed.
int g_scheme = 0;
// This is recorded once, from the style in force at the first switch. Later switches then rebuild
// from that style, rather than wrapping a VisualStyle inside another.
QString g_baseStyleName;

// Each call returns a new style, because the style it replaces is deleted together with its base.
// An unknown or empty name makes the factory return null, and Fusion is used instead.
QStyle *createBaseStyle()
{
    QStyle *style = QStyleFactory::create(g_baseStyleName);
    return style ? style : QStyleFactory::create(u"Fusion"_s);
}

} // namespace

// Q_ASSERT only checks debug builds. In release builds qBound clamps the number, so 0 gives scheme
// 1 and 7 gives scheme 3.
const VisualScheme &visualScheme(int scheme)
{
    Q_ASSERT(scheme >= 1 && scheme <= 3);
    return kSchemes[qBound(1, scheme, 3) - 1];
}

int currentVisualStyle()
{
    return g_scheme;
}

// For example, 2 installs a VisualStyle over a new base style with the olive scheme, while 0 or 4
// reinstall the bare base style.
void switchVisualStyle(int styleNumber)
{
    if (g_baseStyleName.isEmpty()) {
        const QStyle *current = QApplication::style();
        const auto *proxy = qobject_cast<const QProxyStyle *>(current);
        // If the application already runs under a proxy style, the proxy's inner style is
        // recorded, so switching off returns to the underlying look.
        g_baseStyleName = (proxy ? proxy->baseStyle() : current)->name();
    }
    // Setting the application's style restyles every existing widget and becomes the
    // style of every widget created afterwards, dialogs included.
    g_scheme = (styleNumber >= 1 && styleNumber <= 3) ? styleNumber : 0;
    // QApplication::setStyle takes ownership of the new style. A VisualStyle in turn owns the base
    // it wraps, as a QProxyStyle does.
    if (g_scheme == 0)
        QApplication::setStyle(createBaseStyle());
    else
        QApplication::setStyle(new VisualStyle(g_scheme, createBaseStyle()));
}

// m_colours refers into the static table, so it stays valid for the style's whole life.
VisualStyle::VisualStyle(int scheme, QStyle *base)
    : QProxyStyle(base), m_scheme(scheme), m_colours(visualScheme(scheme))
{
}

// The base style polishes first, so any attributes it sets stay in place. Without WA_Hover,
// State_MouseOver never reaches these widgets and no hover glow is drawn.
void VisualStyle::polish(QWidget *widget)
{
    QProxyStyle::polish(widget);
    // Hover faces need hover events.
    if (qobject_cast<QAbstractButton *>(widget) || qobject_cast<QComboBox *>(widget) ||
        qobject_cast<QAbstractSpinBox *>(widget))
        widget->setAttribute(Qt::WA_Hover, true);
}

// The rect is inset by half a pixel so the 1-pixel antialiased outline falls on pixel centres.
// State_On makes checked toggle buttons look pressed.
void VisualStyle::drawButtonPanel(const QStyleOption *option, QPainter *painter,
                                  bool isDefault) const
{
    const bool enabled = option->state & State_Enabled;
    const bool pressed = option->state & (State_Sunken | State_On);
    const bool hover = enabled && (option->state & State_MouseOver);
    const bool focused = option->state & State_HasFocus;
    const QRectF outer = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    QLinearGradient face(outer.topLeft(), outer.bottomLeft());
    if (!enabled) {
        face.setColorAt(0, m_colours.disabledFace);
        face.setColorAt(1, m_colours.disabledFace);
    } else if (pressed) {
        face.setColorAt(0, m_colours.pressedTop);
        face.setColorAt(1, m_colours.pressedBottom);
    } else {
        face.setColorAt(0, m_colours.faceTop);
        // The normal face keeps a lighter band just above its bottom edge, 8% lighter than
        // faceBottom at 85% of the height.
        face.setColorAt(0.85, m_colours.faceBottom.lighter(108));
        face.setColorAt(1, m_colours.faceBottom);
    }
    painter->setPen(QPen(enabled ? m_colours.buttonFrame : m_colours.disabledFrame, 1));
    painter->setBrush(face);
    painter->drawRoundedRect(outer, 3, 3);

    // The inner glow: warm while hovered, the scheme's accent on the default button.
    QColor glow;
    // Hover wins over the default and focus glow. A pressed button shows no glow, and a disabled
    // one shows none either, because hover requires enabled.
    if (hover && !pressed)
        glow = m_colours.hoverGlow;
    else if (enabled && (isDefault || focused) && !pressed)
        glow = m_colours.defaultGlow;
    if (glow.isValid()) {
        painter->setPen(QPen(glow, 2));
        painter->setBrush(Qt::NoBrush);
        // The 2-pixel glow is inset 1.5 pixels so it stays just inside the frame.
        painter->drawRoundedRect(outer.adjusted(1.5, 1.5, -1.5, -1.5), 2, 2);
    }
    painter->restore();
}

void VisualStyle::drawEditPanel(const QStyleOption *option, QPainter *painter, bool framed) const
{
    painter->save();
    // The field is filled with the palette's Base brush, so its background follows the widget
    // palette while only the frame takes the scheme colour.
    painter->fillRect(option->rect, option->palette.brush(QPalette::Base));
    if (framed) {
        painter->setPen(QPen(m_colours.editFrame, 1));
        painter->setBrush(Qt::NoBrush);
        // Without the -1 shrink, an unantialiased 1-pixel pen would put the right and bottom edges
        // one pixel outside the rect.
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    }
    painter->restore();
}

// The fill runs diagonally from the face colour, or the pressed colour while held down, to white.
// A disabled indicator gets a flat fill instead.
void VisualStyle::drawIndicator(const QStyleOption *option, QPainter *painter, bool round) const
{
    const bool enabled = option->state & State_Enabled;
    const bool hover = enabled && (option->state & State_MouseOver);
    const bool sunken = option->state & State_Sunken;
    const QRectF box = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    QLinearGradient fill(box.topLeft(), box.bottomRight());
    fill.setColorAt(0, sunken ? m_colours.pressedTop : m_colours.faceBottom);
    fill.setColorAt(1, Qt::white);
    painter->setPen(QPen(enabled ? m_colours.buttonFrame : m_colours.disabledFrame, 1));
    painter->setBrush(enabled ? QBrush(fill) : QBrush(m_colours.disabledFace));
    if (round)
        painter->drawEllipse(box);
    else
        painter->drawRect(box);
    if (hover) {
        painter->setPen(QPen(m_colours.hoverGlow, 1.5));
        painter->setBrush(Qt::NoBrush);
        const QRectF inner = box.adjusted(1.5, 1.5, -1.5, -1.5);
        round ? painter->drawEllipse(inner) : painter->drawRect(inner);
    }

    const QColor mark = enabled ? m_colours.mark : m_colours.disabledFrame;
    // The mark uses the central half of the box. A 13-pixel rect gives a 12-pixel box and a
    // 6-pixel mark area, inset 3 on each side.
    const QRectF area = box.adjusted(box.width() * 0.25, box.height() * 0.25, -box.width() * 0.25,
                                     -box.height() * 0.25);
    // A radio button shows a filled dot. A check box shows a tick from middle-left down to 40%
    // across the bottom, then up to top-right. A partially checked check box shows a filled
    // square, and radio buttons ignore State_NoChange.
    if (round && (option->state & State_On)) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(mark);
        painter->drawEllipse(area);
    } else if (!round && (option->state & State_On)) {
        QPainterPath tick;
        tick.moveTo(area.left(), area.center().y());
        tick.lineTo(area.left() + area.width() * 0.4, area.bottom());
        tick.lineTo(area.right(), area.top());
        painter->setPen(QPen(mark, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(tick);
    } else if (!round && (option->state & State_NoChange)) {
        painter->fillRect(area, mark);
    }
    painter->restore();
}

// The cases handled here return without calling the base style. Every other element, and any menu
// not inside a combo box, falls through to the base.
void VisualStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                                QPainter *painter, const QWidget *widget) const
{
    switch (element) {
    case PE_PanelButtonCommand: {
        const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
        const bool isDefault = button && (button->features & QStyleOptionButton::DefaultButton);
        drawButtonPanel(option, painter, isDefault);
        return;
    }
    case PE_FrameDefaultButton:
        // Drawing nothing here stops the base style adding a second outline around the glow.
        return; // the default button's glow is part of its panel
    case PE_PanelLineEdit: {
        const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
        // Frameless line edits have lineWidth 0, so they get only the Base fill.
        drawEditPanel(option, painter, frame && frame->lineWidth > 0);
        return;
    }
    case PE_FrameLineEdit:
        drawEditPanel(option, painter, true);
        return;
    case PE_IndicatorCheckBox:
        drawIndicator(option, painter, false);
        return;
    case PE_IndicatorRadioButton:
        drawIndicator(option, painter, true);
        return;
    case PE_FrameGroupBox: {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(QPen(m_colours.groupFrame, 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        painter->restore();
        return;
    }
    case PE_PanelMenu:
    case PE_FrameMenu:
        // The drop-down list of a combo box gets the edit frame; real menus stay as they are.
        if (widget && widget->inherits("QComboBoxPrivateContainer")) {
            drawEditPanel(option, painter, true);
            return;
        }
        break;
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

int VisualStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                             const QWidget *widget) const
{
    // An edit box's frame is drawn one pixel wide here, whatever the base style's is: its text
    // gets the rest. "同学，别看了就是你！" takes ten full-width characters of 29 pixels, which
    // the status line's 296 pixels hold only so.
    if (metric == PM_DefaultFrameWidth && qobject_cast<const QLineEdit *>(widget))
        return 1;
    // Every other metric, and this metric for widgets that are not line edits, is left to the base
    // style.
    return QProxyStyle::pixelMetric(metric, option, widget);
}

void VisualStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                     QPainter *painter, const QWidget *widget) const
{
    // The base style paints the whole control first, and a 1-pixel frame is then drawn over its
    // border. Reversing the order would hide the frame.
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (control != CC_ComboBox && control != CC_SpinBox)
        return;
    const auto *frame = qstyleoption_cast<const QStyleOptionComplex *>(option);
    bool framed = true;
    // If neither cast matches, the control counts as framed.
    if (const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option))
        framed = combo->frame;
    else if (const auto *spin = qstyleoption_cast<const QStyleOptionSpinBox *>(option))
        framed = spin->frame;
    if (!frame || !framed)
        return;
    painter->save();
    // Antialiasing is turned off so the 1-pixel rectangle lands on whole pixels, matching the edit
    // frames.
    painter->setRenderHint(QPainter::Antialiasing, false);
    const bool hover = (option->state & State_Enabled) && (option->state & State_MouseOver);
    // While hovered, the frame takes the warm glow colour instead of the edit frame colour.
    painter->setPen(QPen(hover ? m_colours.hoverGlow : m_colours.editFrame, 1));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    painter->restore();
}

} // namespace quorava
