// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <limits>
#include <vector>

namespace quorava::tables {

// What a header cell announces: the column of names, a column of numbers, or neither.
enum class Header { None, Names, Numbers };

// The header a cell's text is, white space (U+3000 included) and letter case not counted:
// 姓名, 名字, 学生姓名, 学生, 名单, name, student, studentname announce names; 座号, 学号, 编号,
// 号码, 序号, no announce numbers.
Header headerOf(QStringView text);

// Rows searched for a header, from the first.
inline constexpr qint64 kHeaderRows = 10;

// Picks the column of names from a table's cells as they are read, keeping only what it may
// still need: the first rows, then the chosen column's cells. The column is
// 1. the first names header in the first 10 rows (row by row, left to right): the non-empty
//    cells below it;
// 2. else the first numbers header found the same way: the cells below it;
// 3. else the leftmost column that has a non-empty cell: all its non-empty cells.
class NameColumnPicker {
public:
    // Whether the cell at (row, column), both from 0, may still be used: a reader need not make
    // the text of a cell that is not wanted. Rows come in order.
    bool wants(qint64 row, qint64 column);
    // A non-empty cell, its text already as cellText() makes it; cells of a row come together,
    // rows in order. A cell that is not wanted is ignored.
    void addCell(qint64 row, qint64 column, const QString &text);

    // `count` cells side by side from `column` on, each showing `text`.
    void addCells(qint64 row, qint64 column, qint64 count, const QString &text);
    // `rows` rows alike from `firstRow` on, each holding `runs` (left to right, not overlapping);
    // costs little however many rows they are.
    struct Run {
        qint64 column;
        qint64 count;
        QString text;
    };
    void addRows(qint64 firstRow, qint64 rows, const std::vector<Run> &runs);

    // The names, in order; the picker is spent.
    QStringList takeNames();
    // Which rule chose the column; known once takeNames() has run.
    Header header() const { return m_header; }

    // Whether any cell that was kept lies where `hidden` says no value is shown (inside a merged
    // area, not its first cell).
    bool keptAny(const std::function<bool(qint64 row, qint64 column)> &hidden) const;

private:
    struct Cell {
        qint64 row;
        qint64 column;
        QString text;
    };
    void decide();

    std::vector<Cell> m_head; // the cells of the first rows, until the column is chosen
    bool m_decided = false;
    Header m_header = Header::None;
    qint64 m_column = std::numeric_limits<qint64>::max(); // the leftmost so far, with no header
    qint64 m_headerRow = -1;
    std::vector<Cell> m_names;
};

} // namespace quorava::tables
