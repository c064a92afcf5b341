// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

// Comma-separated values, RFC 4180: fields may be quoted, a quote inside a quoted field is
// doubled, and a quoted field may span lines. CR LF, LF and CR each end a record. What the RFC
// does not allow is read leniently: a quote inside an unquoted field is an ordinary character,
// and text after a closing quote belongs to the field.

#include "windows/names/tables/cell_text.h"
#include "windows/names/tables/name_column.h"
#include "windows/names/tables/table_reader.h"

namespace quorava::tables {

TableNames readCsvTable(QStringView text)
{
    NameColumnPicker picker;
    qint64 row = 0, column = 0;
    QString field;
    bool quoted = false;  // inside quotes
    bool started = false; // the record has begun
    const auto endField = [&] {
        if (picker.wants(row, column)) {
            const QString shown = cellText(field);
            if (!shown.isEmpty())
                picker.addCell(row, column, shown);
        }
        field.clear();
        ++column;
    };
    const auto endRecord = [&] {
        endField();
        ++row;
        column = 0;
        started = false;
    };
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c != u'"')
                field.append(c);
            else if (i + 1 < size && text[i + 1] == u'"')
                field.append(text[++i]);
            else
                quoted = false;
            continue;
        }
        started = true;
        if (c == u'"' && field.isEmpty()) {
            quoted = true;
        } else if (c == u',') {
            endField();
        } else if (c == u'\n' || c == u'\r') {
            if (c == u'\r' && i + 1 < size && text[i + 1] == u'\n')
                ++i;
            endRecord();
        } else {
            field.append(c);
        }
    }
    if (started || quoted)
        endRecord(); // the last record, without a line end
    return {TableError::None, picker.takeNames()};
}

} // namespace quorava::tables
