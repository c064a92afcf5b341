// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#include "name_column.h"

#include <algorithm>
#include <array>

using namespace Qt::Literals::StringLiterals;

namespace quorava::tables {

namespace {

// Drops what QChar::isSpace() calls space, U+3000 among it, then case-folds: "Student Name"
// becomes "studentname", and text of only spaces folds to an empty string.
QString folded(QStringView text)
{
    QString compact;
    compact.reserve(text.size());
    for (const QChar c : text) {
        if (!c.isSpace())
            compact.append(c);
    }
    return compact.toCaseFolded();
}

} // namespace

Header headerOf(QStringView text)
{
    // Headers are short: anything longer is a name or a title, told apart without folding.
    if (text.size() > 64)
        return Header::None;
    // The entries are written already folded, with no spaces or capitals, because they are
    // compared with the folded key; the names list is checked first.
    static const std::array kNames = {u"姓名"_s, u"名字"_s, u"学生姓名"_s, u"学生"_s,
                                      u"名单"_s, u"name"_s, u"student"_s,  u"studentname"_s};
    static const std::array kNumbers = {u"座号"_s, u"学号"_s, u"编号"_s,
                                        u"号码"_s, u"序号"_s, u"no"_s};
    const QString key = folded(text);
    if (std::find(kNames.begin(), kNames.end(), key) != kNames.end())
        return Header::Names;
    if (std::find(kNumbers.begin(), kNumbers.end(), key) != kNumbers.end())
        return Header::Numbers;
    return Header::None;
}

// Not const, because the first question about a row past the header rows calls decide(). After
// that, with a header only its column below the header row is wanted: with a header at row 2,
// column 3, (12, 3) is wanted and (12, 4) is not. With no header, any column up to the leftmost
// seen so far is wanted, since a column further left may still turn up.
bool NameColumnPicker::wants(qint64 row, qint64 column)
{
    if (!m_decided) {
        if (row < kHeaderRows)
            return true;
        decide();
    }
    if (m_header == Header::None)
        return column <= m_column;
    return column == m_column && row > m_headerRow;
}

void NameColumnPicker::addCell(qint64 row, qint64 column, const QString &text)
{
    if (!wants(row, column))
        return;
    // Until decide() runs, any cell of the first rows may be the header, so each one is held in
    // m_head.
    if (!m_decided) {
        m_head.push_back({row, column, text});
        return;
    }
    if (m_header == Header::None && column < m_column) {
        // A column further left: none of its cells came before, so its names start here.
        m_column = column;
        m_names.clear();
    }
    // Here the cell lies in m_column in both modes; with no header, m_column may just have moved
    // to it.
    m_names.push_back({row, column, text});
}

// In the first rows each cell is stored singly, so decide() sees every column. Past them at most
// one cell is passed on: a run from column 2, 3 wide, with header column 3, gives only (row, 3).
void NameColumnPicker::addCells(qint64 row, qint64 column, qint64 count, const QString &text)
{
    if (count <= 0)
        return;
    if (!m_decided && row < kHeaderRows) {
        for (qint64 c = column; c < column + count; ++c)
            m_head.push_back({row, c, text});
        return;
    }
    if (!m_decided)
        decide();
    if (m_header != Header::None) {
        if (m_column >= column && m_column < column + count)
            addCell(row, m_column, text);
    } else {
        addCell(row, column, text); // only its first cell can be the leftmost
    }
}

// The first row past the header rows settles the column. Every later row is alike, so the run
// found for that row is the only one that can add names.
void NameColumnPicker::addRows(qint64 firstRow, qint64 rows, const std::vector<Run> &runs)
{
    for (qint64 k = 0; k < rows; ++k) {
        const qint64 row = firstRow + k;
        if (!m_decided && row < kHeaderRows) {
            for (const Run &run : runs)
                addCells(row, run.column, run.count, run.text);
            continue;
        }
        if (!m_decided)
            decide();
        // From here on one run at most matters, the same in every row left.
        const Run *matters = nullptr;
        // With no header, this picks the leftmost run at or left of m_column: with m_column 5 and
        // runs from 1 and 7, the run from 1 is picked, and it then moves m_column to 1.
        for (const Run &run : runs) {
            if (m_header != Header::None) {
                if (m_column >= run.column && m_column < run.column + run.count) {
                    matters = &run;
                    break;
                }
            } else if (run.column <= m_column && (!matters || run.column < matters->column)) {
                matters = &run;
            }
        }
        if (!matters)
            return;
        for (; k < rows; ++k)
            addCells(firstRow + k, matters->column, matters->count, matters->text);
        return;
    }
}

// Sorting makes the search go row by row, left to right, whatever order the cells came in. A names
// header anywhere wins over a numbers header met earlier: "学号" at (0, 0) and "姓名" at (1, 2) choose
// column 2, with header row 1.
void NameColumnPicker::decide()
{
    m_decided = true;
    std::stable_sort(m_head.begin(), m_head.end(), [](const Cell &a, const Cell &b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    const Cell *numbers = nullptr;
    const Cell *names = nullptr;
    for (const Cell &cell : m_head) {
        const Header header = headerOf(cell.text);
        if (header == Header::Names) {
            names = &cell;
            break;
        }
        if (header == Header::Numbers && !numbers)
            numbers = &cell;
    }
    if (const Cell *found = names ? names : numbers) {
        m_header = names ? Header::Names : Header::Numbers;
        m_column = found->column;
        m_headerRow = found->row;
        for (const Cell &cell : m_head) {
            if (cell.column == m_column && cell.row > m_headerRow)
                m_names.push_back(cell);
        }
    } else {
        // With no cells at all, m_column stays at its maximum, so wants() afterwards lets any
        // column through.
        for (const Cell &cell : m_head)
            m_column = std::min(m_column, cell.column);
        for (const Cell &cell : m_head) {
            if (cell.column == m_column)
                m_names.push_back(cell);
        }
    }
    // The first rows stay until the end: keptAny() looks at them too.
}

// Decides here if no row past the first 10 was met. Both vectors are emptied, so a later keptAny()
// finds nothing and a second call returns no names.
QStringList NameColumnPicker::takeNames()
{
    if (!m_decided)
        decide();
    QStringList names;
    names.reserve(qsizetype(m_names.size()));
    for (Cell &cell : m_names)
        names.append(std::move(cell.text));
    m_names = {};
    m_head = {};
    return names;
}

// Looks at every kept cell of the first rows, not only the chosen column; it must run before
// takeNames() empties them.
bool NameColumnPicker::keptAny(const std::function<bool(qint64, qint64)> &hidden) const
{
    const auto isHidden = [&](const Cell &cell) { return hidden(cell.row, cell.column); };
    return std::any_of(m_head.begin(), m_head.end(), isHidden) ||
           std::any_of(m_names.begin(), m_names.end(), isHidden);
}

} // namespace quorava::tables
