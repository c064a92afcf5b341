// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#pragma once

#include <QWidget>

namespace quorava {

// The draw window's band: an opaque background, one centred line that never wraps and is
// cut off at the edges, drawn engraved (white first, then the text colour one pixel right
// and down). The caption is plain text: markup and "&" show as they are.
//
// A caption can be a whole file without line ends. Of one far wider than the band only the
// clusters around its middle are laid out, enough to reach past both edges; what shows is the
// same. Assistive technology gets the caption as a label's text, cut to announcedName().
class EngravedLabel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
public:
    explicit EngravedLabel(QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);

    void setBackground(const QColor &colour) { m_background = colour; }
    void setTextColour(const QColor &colour) { m_textColour = colour; }

    // What is laid out and drawn: the caption, or the part of it around its middle that
    // reaches past both edges of the band.
    QString shownText() const;

Q_SIGNALS:
    void textChanged(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void forgetShownText();

    QString m_text;
    QColor m_background{Qt::white};
    QColor m_textColour{Qt::black};
    // Worked out at the first paint after the caption, the size or the font changed.
    mutable QString m_shown;
    mutable bool m_shownKnown = false;
    mutable bool m_shownIsPart = false;
    mutable bool m_shownRightToLeft = false; // the whole caption's direction, for a part
};

} // namespace quorava
