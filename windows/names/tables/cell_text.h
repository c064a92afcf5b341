// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#pragma once

#include <QString>
#include <QStringView>

namespace quorava::tables {

// A cell's text as one row of the names list shows it: each run of line breaks inside it made
// one space, white space (U+3000 included) trimmed at both ends.
QString cellText(QStringView raw);

// A number as a spreadsheet shows it in its general format: a whole number as its digits
// (2026030101, never 2.026030101E9), otherwise with up to 15 significant digits.
QString numberText(double value);
// The same for a number written as text in a file ("2.026030101E9", "1.50"); the text itself,
// trimmed, when it is not a number.
QString numberText(QStringView written);

} // namespace quorava::tables
