// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#include "cell_text.h"

#include <QLocale>

#include <cmath>

namespace quorava::tables {

namespace {

bool isLineBreak(char16_t c)
{
    return c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == 0x85 || c == 0x2028 ||
           c == 0x2029;
}

} // namespace

QString cellText(QStringView raw)
{
    const QStringView trimmed = raw.trimmed();
    qsizetype i = 0;
    while (i < trimmed.size() && !isLineBreak(trimmed[i].unicode()))
        ++i;
    if (i == trimmed.size())
        return trimmed.toString();
    QString text;
    text.reserve(trimmed.size());
    bool inBreak = false;
    for (const QChar c : trimmed) {
        if (isLineBreak(c.unicode())) {
            if (!inBreak)
                text.append(u' ');
            inBreak = true;
        } else {
            text.append(c);
            inBreak = false;
        }
    }
    return text;
}

QString numberText(double value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    // Whole numbers that a double holds exactly are shown digit for digit.
    if (value == std::floor(value) && std::fabs(value) < 9007199254740992.0)
        return QString::number(qint64(value));
    return QString::number(value, 'g', 15);
}

QString numberText(QStringView written)
{
    const QStringView trimmed = written.trimmed();
    bool ok = false;
    const double value = QLocale::c().toDouble(trimmed, &ok);
    return ok ? numberText(value) : trimmed.toString();
}

} // namespace quorava::tables
