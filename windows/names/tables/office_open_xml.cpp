// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

// Workbooks (.xlsx, .xlsm) and documents (.docx) of Office Open XML, read as streams.

#include "windows/names/tables/cell_text.h"
#include "windows/names/tables/name_column.h"
#include "windows/names/tables/readers.h"
#include "windows/names/tables/xml_parts.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace quorava::tables {

namespace {

// All the shared strings of a workbook together may hold no more characters than this.
constexpr qsizetype kMaxSharedCharacters = 64 << 20;

// The workbook's shared strings, as spans of one text.
class SharedStrings {
public:
    // Every item is a span of one shared text, so many short strings do not each need their own
    // QString.
    void add(QStringView text)
    {
        m_spans.push_back({m_text.size(), text.size()});
        m_text.append(text);
    }
    qsizetype characters() const { return m_text.size(); }
    // An index out of range gives an empty view. The view points into m_text, so it is only good
    // until the next add(), which may move that text.
    QStringView at(qsizetype index) const
    {
        if (index < 0 || index >= qsizetype(m_spans.size()))
            return {};
        const auto [offset, length] = m_spans[size_t(index)];
        return QStringView(m_text).mid(offset, length);
    }

private:
    QString m_text;
    std::vector<std::pair<qsizetype, qsizetype>> m_spans;
};

// Each <si> becomes one item: the texts of all its <t> runs joined, with runs inside <rPh> left
// out. The i-th <si> is index i. Reading stops with TooLargeUnpacked once the total passes
// kMaxSharedCharacters.
TableError readSharedStrings(const ZipPackage &package, const QString &part, SharedStrings *strings)
{
    XmlPart xml(package, part);
    QString item;
    int phonetic = 0; // inside a phonetic run, whose text is not shown
    bool inText = false;
    while (xml.next()) {
        switch (xml.xml().tokenType()) {
        case QXmlStreamReader::StartElement:
            if (xml.isStart(u"si"))
                item.clear();
            else if (xml.isStart(u"rPh"))
                ++phonetic;
            else if (xml.isStart(u"t"))
                inText = phonetic == 0;
            break;
        case QXmlStreamReader::EndElement:
            if (xml.isEnd(u"si")) {
                strings->add(item);
                if (strings->characters() > kMaxSharedCharacters)
                    return TableError::TooLargeUnpacked;
            } else if (xml.isEnd(u"rPh")) {
                --phonetic;
            } else if (xml.isEnd(u"t")) {
                inText = false;
            }
            break;
        case QXmlStreamReader::Characters:
            if (inText)
                item.append(xml.xml().text());
            break;
        default:
            break;
        }
    }
    return xml.error();
}

// A cell reference's column ("C7": 2), or nullopt when it has no letters.
std::optional<qint64> columnOf(QStringView reference)
{
    qint64 column = 0;
    qsizetype i = 0;
    // Reads up to four letters as base 26 with A as 1: "C7" gives 3, then 2; "AA1" gives 1·26+1 =
    // 27, then 26. Lower case counts as upper case, and a reference that starts with no letter
    // gives nullopt.
    for (; i < reference.size() && i < 4; ++i) {
        const char16_t c = reference[i].toUpper().unicode();
        if (c < u'A' || c > u'Z')
            break;
        column = column * 26 + (c - u'A' + 1);
    }
    if (i == 0)
        return std::nullopt;
    return column - 1;
}

// Skips the leading letters and reads the rest as a row counted from 1: "C7" gives 6, while "C"
// and "C0" give nullopt.
std::optional<qint64> rowOf(QStringView reference)
{
    qsizetype i = 0;
    while (i < reference.size() && reference[i].isLetter())
        ++i;
    bool ok = false;
    const qint64 row = reference.mid(i).toLongLong(&ok);
    if (!ok || row < 1)
        return std::nullopt;
    return row - 1;
}

// A rectangle of merged cells, rows and columns from 0; only its first cell shows a value.
struct Merge {
    qint64 top, left, bottom, right;
};

// "A1:B3" gives top 0, left 0, bottom 2, right 1. The corners are ordered with min and max, so
// "B3:A1" gives the same area.
std::optional<Merge> mergeOf(QStringView reference)
{
    const qsizetype colon = reference.indexOf(u':');
    if (colon < 0)
        return std::nullopt;
    const QStringView from = reference.left(colon);
    const QStringView to = reference.mid(colon + 1);
    const auto top = rowOf(from), bottom = rowOf(to);
    const auto left = columnOf(from), right = columnOf(to);
    if (!top || !bottom || !left || !right)
        return std::nullopt;
    return Merge{std::min(*top, *bottom), std::min(*left, *right), std::max(*top, *bottom),
                 std::max(*left, *right)};
}

// True for a cell inside some rectangle but not at its top-left cell; every merge is scanned for
// each cell asked about.
bool hiddenByMerge(const std::vector<Merge> &merges, qint64 row, qint64 column)
{
    return std::any_of(merges.begin(), merges.end(), [&](const Merge &m) {
        return row >= m.top && row <= m.bottom && column >= m.left && column <= m.right &&
               (row != m.top || column != m.left);
    });
}

struct SheetResult {
    TableError error = TableError::None;
    QStringList names;
    // The merged areas met during the read, kept so a second read can skip their hidden cells.
    std::vector<Merge> merges;
    bool keptHidden = false; // a kept cell turned out to lie hidden in a merged area
};

// The text a cell shows, from its type and its saved value or inline string.
QString shownText(QStringView type, const QString &value, const QString &inlineText,
                  const SharedStrings &strings)
{
    // For a shared string the saved value is an index; an index that is not a number, or is out of
    // range, shows nothing.
    if (type == u"s") {
        bool ok = false;
        const qsizetype index = QStringView(value).trimmed().toLongLong(&ok);
        return ok ? strings.at(index).toString() : QString();
    }
    if (type == u"inlineStr")
        return inlineText;
    if (type == u"b")
        return value.trimmed() == u"1"_s ? u"TRUE"_s : u"FALSE"_s;
    if (type == u"str" || type == u"e" || type == u"d")
        return value;
    return numberText(value); // "n", or no type: a number
}

// One worksheet's names. With `merges`, the cells hidden in those merged areas are skipped.
SheetResult readSheet(const ZipPackage &package, const QString &part, const SharedStrings &strings,
                      const std::vector<Merge> *merges)
{
    // Cells are fed to a NameColumnPicker as they are met. Merged areas may come only after the
    // cells they hide, so a first read (merges null) keeps such cells and checks them with
    // keptAny() at the end. A second read has all the merges beforehand and skips those cells as
    // they come.
    SheetResult result;
    XmlPart xml(package, part);
    NameColumnPicker picker;
    // row stays -1 until the first <row>, so cells outside a row are never wanted. nextRow and
    // nextColumn place a row or cell that has no usable r attribute right after the previous one.
    qint64 row = -1, nextRow = 0, nextColumn = 0, column = 0;
    bool wanted = false;
    enum class Into { Nothing, Value, InlineText } into = Into::Nothing;
    int phonetic = 0;
    QString type, value, inlineText;
    while (xml.next()) {
        switch (xml.xml().tokenType()) {
        case QXmlStreamReader::StartElement: {
            const QStringView name = xml.xml().name();
            if (name == u"c") {
                const QStringView reference = xml.attribute(u"r");
                column = columnOf(reference).value_or(nextColumn);
                nextColumn = column + 1;
                // Asking wants() before the cell's value is read means the values of unwanted
                // cells are never gathered.
                wanted = row >= 0 && picker.wants(row, column) &&
                         !(merges && hiddenByMerge(*merges, row, column));
                if (wanted) {
                    type = xml.attribute(u"t").toString();
                    value.clear();
                    inlineText.clear();
                }
            } else if (name == u"v") {
                into = wanted ? Into::Value : Into::Nothing;
            } else if (name == u"t") {
                into = wanted && phonetic == 0 ? Into::InlineText : Into::Nothing;
            } else if (name == u"rPh") {
                ++phonetic;
            } else if (name == u"row") {
                bool ok = false;
                const qint64 r = xml.attribute(u"r").toLongLong(&ok);
                // r counts from 1; a missing or invalid r places the row after the previous one.
                row = ok && r >= 1 ? r - 1 : nextRow;
                nextRow = row + 1;
                nextColumn = 0;
            } else if (name == u"mergeCell") {
                if (const auto merge = mergeOf(xml.attribute(u"ref")))
                    result.merges.push_back(*merge);
            }
            break;
        }
        case QXmlStreamReader::EndElement: {
            const QStringView name = xml.xml().name();
            if (name == u"c" && wanted) {
                const QString text = cellText(shownText(type, value, inlineText, strings));
                if (!text.isEmpty())
                    picker.addCell(row, column, text);
                wanted = false;
            } else if (name == u"v" || name == u"t") {
                into = Into::Nothing;
            } else if (name == u"rPh") {
                --phonetic;
            }
            break;
        }
        case QXmlStreamReader::Characters:
            if (into == Into::Value)
                value.append(xml.xml().text());
            else if (into == Into::InlineText)
                inlineText.append(xml.xml().text());
            break;
        default:
            break;
        }
    }
    result.error = xml.error();
    if (result.error != TableError::None)
        return result;
    // Only a first read that met merged areas checks its kept cells, the first rows' cells among
    // them. The names are still taken; the caller reads again when keptHidden is set.
    if (!merges && !result.merges.empty()) {
        result.keptHidden =
            picker.keptAny([&](qint64 r, qint64 c) { return hiddenByMerge(result.merges, r, c); });
    }
    result.names = picker.takeNames();
    return result;
}

struct Sheet {
    QString relationshipId;
    bool visible = true;
};

} // namespace

// Reads the sheet list and the active tab from the workbook part, then the workbook's
// relationships. It then picks the worksheet, loads the shared strings, and reads that sheet,
// twice if the first read kept a hidden cell.
TableNames readWorkbook(const ZipPackage &package, const QString &workbookPart)
{
    std::vector<Sheet> sheets;
    qsizetype activeTab = 0;
    {
        XmlPart xml(package, workbookPart);
        while (xml.next()) {
            if (xml.isStart(u"sheet")) {
                const QStringView state = xml.attribute(u"state");
                // Sheets in the hidden or veryHidden state are not visible; any other state, or
                // none, counts as visible.
                sheets.push_back({xml.attribute(u"id").toString(),
                                  state != u"hidden" && state != u"veryHidden"});
            } else if (xml.isStart(u"workbookView")) {
                bool ok = false;
                const qsizetype tab = xml.attribute(u"activeTab").toLongLong(&ok);
                if (ok)
                    activeTab = tab; // the first view is the one the file opens with
                // Skips to the end of bookViews, so only the first workbookView's activeTab
                // counts; a missing or invalid one leaves tab 0.
                while (xml.next() && !xml.isEnd(u"bookViews")) {
                }
            }
        }
        if (const TableError error = xml.error(); error != TableError::None)
            return {error, {}};
    }

    std::vector<Relationship> relationships;
    if (const TableError error = readRelationships(package, workbookPart, &relationships);
        error != TableError::None)
        return {error, {}};
    // Gives the target of the worksheet relationship with the sheet's id, or an empty string when
    // there is none, as for a chart sheet.
    const auto worksheetPart = [&](const Sheet &sheet) -> QString {
        for (const Relationship &r : relationships) {
            if (r.id == sheet.relationshipId && hasType(r, u"worksheet"))
                return r.target;
        }
        return {};
    };

    // The sheet that was active when the file was saved, if it is visible; else the first
    // visible one. Chart sheets hold no cells and are passed over.
    QString part;
    if (activeTab >= 0 && activeTab < qsizetype(sheets.size()) && sheets[size_t(activeTab)].visible)
        part = worksheetPart(sheets[size_t(activeTab)]);
    // Runs only while no part is found. An active tab that is out of range, hidden, or not a
    // worksheet falls back to the first visible sheet that has a worksheet part.
    for (const Sheet &sheet : sheets) {
        if (!part.isEmpty())
            break;
        if (sheet.visible)
            part = worksheetPart(sheet);
    }
    if (part.isEmpty())
        return {}; // no visible worksheet: no names

    SharedStrings strings;
    // Only the first sharedStrings relationship is read; with none, every shared-string cell shows
    // nothing.
    for (const Relationship &r : relationships) {
        if (!hasType(r, u"sharedStrings"))
            continue;
        if (const TableError error = readSharedStrings(package, r.target, &strings);
            error != TableError::None)
            return {error, {}};
        break;
    }

    SheetResult sheet = readSheet(package, part, strings, nullptr);
    // A value kept in a merged area's hidden cell was read as if shown: read again, without.
    if (sheet.error == TableError::None && sheet.keptHidden) {
        // The merges are moved into a local first because sheet is overwritten by the very call
        // that reads them through the pointer.
        const std::vector<Merge> merges = std::move(sheet.merges);
        sheet = readSheet(package, part, strings, &merges);
    }
    return {sheet.error, std::move(sheet.names)};
}

// Gathers the lines of body paragraphs outside tables while each outermost table is fed to its own
// picker. The first table whose column was chosen by a names header returns its names at once;
// tables chosen by a numbers header or by leftmost column are dropped. If no table qualifies,
// every non-empty paragraph line is the result.
TableNames readDocument(const ZipPackage &package, const QString &documentPart)
{
    XmlPart xml(package, documentPart);
    QStringList paragraphs;
    std::optional<NameColumnPicker> table;
    int tableDepth = 0, paragraphDepth = 0;
    qint64 row = -1, column = 0, span = 1;
    bool continued = false; // a cell that continues a vertical merge shows nothing
    QString cell, paragraph;
    // A paragraph may hold line breaks or inner paragraphs; each line becomes one entry if
    // cellText() leaves it non-empty.
    const auto addParagraph = [&] {
        for (const QStringView line : QStringView(paragraph).split(u'\n')) {
            const QString name = cellText(line);
            if (!name.isEmpty())
                paragraphs.append(name);
        }
        paragraph.clear();
    };
    // Inside any table, nested ones included, text joins the current cell. Outside tables it joins
    // the open paragraph, and it is dropped when no paragraph is open.
    const auto append = [&](QStringView text) {
        if (tableDepth > 0)
            cell.append(text);
        else if (paragraphDepth > 0)
            paragraph.append(text);
    };
    bool inText = false;
    bool inTabStops = false; // a paragraph's tab stops, not tabs in its text
    while (xml.next()) {
        switch (xml.xml().tokenType()) {
        case QXmlStreamReader::StartElement: {
            const QStringView name = xml.xml().name();
            if (name == u"t") {
                inText = true;
            } else if (name == u"tabs") {
                inTabStops = true;
            } else if (name == u"tab") {
                if (!inTabStops)
                    append(u"\t");
            } else if (name == u"br" || name == u"cr") {
                append(u"\n");
            } else if (name == u"p") {
                // A cell's later paragraphs start on a new line, and so does an inner paragraph of
                // a text box wherever it is.
                if (paragraphDepth++ > 0)
                    append(u"\n"); // a paragraph in a text box inside this one
                else if (tableDepth > 0 && !cell.isEmpty())
                    cell.append(u'\n');
            } else if (name == u"tbl") {
                // Each outermost table gets a new picker. Setting row to -1 makes its first <tr>
                // row 0, and the rows and cells of nested tables are not counted.
                if (tableDepth++ == 0) {
                    table.emplace();
                    row = -1;
                }
            } else if (tableDepth == 1 && name == u"tr") {
                ++row;
                column = 0;
            } else if (tableDepth == 1 && name == u"gridBefore") {
                // Counts the grid columns skipped before the row's first cell; a missing or
                // negative val adds nothing.
                column += std::max(0LL, xml.attribute(u"val").toLongLong());
            } else if (tableDepth == 1 && name == u"tc") {
                cell.clear();
                span = 1;
                continued = false;
            } else if (tableDepth == 1 && name == u"gridSpan") {
                // A cell spanning several grid columns sits at its first one, and the next cell
                // starts past the span.
                span = std::max(1LL, xml.attribute(u"val").toLongLong());
            } else if (tableDepth == 1 && name == u"vMerge") {
                // vMerge with no val, or with any val but restart, continues the cell above. Such
                // a cell adds nothing but still takes up its columns.
                continued = xml.attribute(u"val") != u"restart";
            }
            break;
        }
        case QXmlStreamReader::EndElement: {
            const QStringView name = xml.xml().name();
            if (name == u"t") {
                inText = false;
            } else if (name == u"tabs") {
                inTabStops = false;
            } else if (name == u"p") {
                // Only paragraphs outside tables become fallback lines.
                if (--paragraphDepth == 0 && tableDepth == 0)
                    addParagraph();
            } else if (tableDepth == 1 && name == u"tc") {
                const QString text = cellText(cell);
                if (!continued && !text.isEmpty() && table->wants(row, column))
                    table->addCell(row, column, text);
                column += span;
            } else if (name == u"tbl") {
                if (--tableDepth == 0) {
                    QStringList names = table->takeNames();
                    // header() is known here because takeNames() has already run decide().
                    if (table->header() == Header::Names)
                        return {TableError::None, std::move(names)};
                    table.reset();
                }
            }
            break;
        }
        case QXmlStreamReader::Characters:
            if (inText)
                append(xml.xml().text());
            break;
        default:
            break;
        }
    }
    if (const TableError error = xml.error(); error != TableError::None)
        return {error, {}};
    return {TableError::None, std::move(paragraphs)};
}

} // namespace quorava::tables
