// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

// OpenDocument spreadsheets (.ods), read as streams.

#include "windows/names/tables/cell_text.h"
#include "windows/names/tables/name_column.h"
#include "windows/names/tables/readers.h"
#include "windows/names/tables/xml_parts.h"

#include <QSet>

#include <algorithm>
#include <optional>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace quorava::tables {

namespace {

// A sheet's size at most; rows and columns past it are not read, however often a repeated
// row or cell claims to reach them.
constexpr qint64 kMaxRows = 1 << 20;
constexpr qint64 kMaxColumns = 1 << 14;
// Spaces that one <text:s> may stand for.
constexpr qint64 kMaxSpaces = 1024;

// Gives the repeat count, or 1 when the attribute is missing, not a number, zero or negative, so
// each row and cell counts at least once.
qint64 repeats(const XmlPart &xml, QStringView attribute)
{
    bool ok = false;
    const qint64 n = xml.attribute(attribute).toLongLong(&ok);
    return ok && n > 0 ? n : 1;
}

// The table the file was saved with open, from its view settings; empty when none is named.
QString activeTableName(const ZipPackage &package, TableError *error)
{
    *error = TableError::None;
    // A package without settings.xml is no error: no table is named, and the first visible one is
    // read.
    if (!package.contains(u"settings.xml"_s))
        return {};
    XmlPart xml(package, u"settings.xml"_s);
    while (xml.next()) {
        // The item's characters are gathered until another kind of token comes. The first match
        // returns; a walk that ends without one leaves error as the reader reports it.
        if (xml.isStart(u"config-item") && xml.attribute(u"name") == u"ActiveTable") {
            QString name;
            while (xml.next() && xml.xml().tokenType() == QXmlStreamReader::Characters)
                name.append(xml.xml().text());
            return name;
        }
    }
    *error = xml.error();
    return {};
}

// Reads the table whose start element is the current token, to its end.
QStringList readTable(XmlPart &xml)
{
    NameColumnPicker picker;
    std::vector<NameColumnPicker::Run> runs;
    qint64 row = 0, rowRepeats = 1, column = 0, columnRepeats = 1;
    int depth = 0;       // of tables inside this one's cells, which are read as their text
    int paragraphs = 0;  // text paragraphs begun in the current cell
    int inParagraph = 0; // inside one
    int annotation = 0;  // inside a comment, which is not shown
    bool inCell = false, covered = false;
    QString valueType, value, text;
    // Elements inside a comment are skipped, and so is their text. A table nested in a cell is not
    // read as rows: its text joins the cell's, with a line break before each of its paragraphs.
    // Only the closing tag met at depth 0 ends this table.
    while (xml.next()) {
        const QXmlStreamReader::TokenType token = xml.xml().tokenType();
        if (token == QXmlStreamReader::StartElement) {
            const QStringView name = xml.xml().name();
            if (name == u"annotation") {
                ++annotation;
            } else if (annotation > 0) {
                continue;
            } else if (name == u"table") {
                ++depth;
            } else if (depth > 0) {
                if (name == u"p" || name == u"h")
                    text.append(u'\n');
            } else if (name == u"table-row") {
                // Each row starts at column 0 with no runs; its repeat count is applied when the
                // row ends.
                rowRepeats = repeats(xml, u"number-rows-repeated");
                column = 0;
                runs.clear();
            } else if (name == u"table-cell" || name == u"covered-table-cell") {
                inCell = true;
                // A covered cell adds no run but still moves the column on, so a merged area shows
                // only its first cell.
                covered = name == u"covered-table-cell"; // hidden by a merged area
                columnRepeats = repeats(xml, u"number-columns-repeated");
                valueType = xml.attribute(u"value-type").toString();
                value = xml.attribute(u"value").toString();
                text.clear();
                paragraphs = 0;
            } else if (inCell && (name == u"p" || name == u"h")) {
                if (paragraphs++ > 0)
                    text.append(u'\n');
                ++inParagraph;
            } else if (inParagraph > 0 && name == u"s") {
                // A <text:s> element stands for c spaces, but never more than kMaxSpaces, however
                // large c is.
                text.append(QString(std::min(repeats(xml, u"c"), kMaxSpaces), u' '));
            } else if (inParagraph > 0 && name == u"tab") {
                text.append(u'\t');
            } else if (inParagraph > 0 && name == u"line-break") {
                text.append(u'\n');
            }
        } else if (token == QXmlStreamReader::EndElement) {
            const QStringView name = xml.xml().name();
            if (name == u"annotation") {
                --annotation;
            } else if (annotation > 0) {
                continue;
            } else if (name == u"table") {
                if (depth-- == 0)
                    break; // the end of this table
            } else if (depth > 0) {
                continue;
            } else if (name == u"p" || name == u"h") {
                if (inParagraph > 0)
                    --inParagraph;
            } else if (name == u"table-cell" || name == u"covered-table-cell") {
                inCell = false;
                // Repeats are cut at kMaxColumns: a cell at column 16380 repeated 100 times counts
                // 4. Once the column reaches the limit, count is 0 and no more cells are added.
                const qint64 count = std::min(columnRepeats, kMaxColumns - column);
                if (!covered && count > 0) {
                    const QString shown = cellText(
                        valueType == u"float" && !value.isEmpty() ? numberText(value) : text);
                    if (!shown.isEmpty())
                        runs.push_back({column, count, shown});
                }
                column += std::max<qint64>(count, 0);
            } else if (name == u"table-row") {
                // The whole repeated row goes to addRows() in one call rather than once per
                // repeat. A row with no shown text only moves row on.
                const qint64 count = std::min(rowRepeats, kMaxRows - row);
                if (count > 0 && !runs.empty())
                    picker.addRows(row, count, runs);
                row += std::max<qint64>(count, 0);
            }
        } else if (token == QXmlStreamReader::Characters) {
            // Text counts only inside a cell's paragraph, or inside a nested table's text, and
            // never inside a comment.
            if (annotation == 0 && (inParagraph > 0 || depth > 0) && inCell)
                text.append(xml.xml().text());
        }
    }
    return picker.takeNames();
}

} // namespace

// The active table's name comes first, from settings.xml. Then content.xml is walked once: styles
// that hide a table are noted, and each table is either read, kept as the fallback, or passed
// over.
TableNames readOpenDocumentSpreadsheet(const ZipPackage &package)
{
    TableError error = TableError::None;
    const QString active = activeTableName(package, &error);
    if (error != TableError::None)
        return {error, {}};

    XmlPart xml(package, u"content.xml"_s);
    // Only styles met before a table can hide it, since the check is made at the table's start.
    QSet<QString> hiddenStyles;
    QString style; // the table style being read
    std::optional<QStringList> firstVisible;
    while (xml.next()) {
        if (xml.isStart(u"style")) {
            style = xml.attribute(u"family") == u"table" ? xml.attribute(u"name").toString()
                                                         : QString();
        } else if (xml.isStart(u"table-properties")) {
            if (!style.isEmpty() && xml.attribute(u"display") == u"false")
                hiddenStyles.insert(style);
        } else if (xml.isStart(u"table")) {
            const bool visible = !hiddenStyles.contains(xml.attribute(u"style-name").toString());
            const bool isActive = xml.attribute(u"name") == active;
            // A visible active table ends the search at once.
            if (visible && isActive) {
                QStringList names = readTable(xml);
                if (xml.error() != TableError::None)
                    return {xml.error(), {}};
                return {TableError::None, std::move(names)};
            }
            // The first visible table is read and kept, and the walk goes on only to look for the
            // active one. If the active table is hidden or never found, this table's names are
            // returned.
            if (visible && !firstVisible) {
                firstVisible = readTable(xml);
                if (active.isEmpty())
                    break; // no active table to look for
            } else {
                // Passed over: read to its end without looking.
                int depth = 0;
                // Nested tables count depth up, so only the end of the passed-over table stops the
                // skip.
                while (xml.next()) {
                    if (xml.isStart(u"table"))
                        ++depth;
                    else if (xml.isEnd(u"table") && depth-- == 0)
                        break;
                }
            }
        }
    }
    if (xml.error() != TableError::None)
        return {xml.error(), {}};
    return {TableError::None, firstVisible.value_or(QStringList())};
}

} // namespace quorava::tables
