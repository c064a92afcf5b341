// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#include "name_list_model.h"

#include "windows/text/text_cuts.h"

#include <QtGlobal>

#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace quorava {

NameListModel::NameListModel(QObject *parent) : QAbstractTableModel(parent) {}

// Rows are removed and inserted rather than the model reset, so that the header keeps
// the column widths and the order the user dragged the titles into.
void NameListModel::clear()
{
    if (m_rows > 0) {
        beginRemoveRows({}, 0, m_rows - 1);
        m_names = nullptr;
        m_rows = 0;
        endRemoveRows();
    }
    m_names = nullptr;
}

void NameListModel::setNames(const NameList *names)
{
    clear();
    if (!names || names->isEmpty())
        return;
    // Item views count rows in int; a list beyond that shows its first INT_MAX names.
    const int rows = int(qMin<qsizetype>(names->count(), std::numeric_limits<int>::max()));
    beginInsertRows({}, 0, rows - 1);
    m_names = names;
    m_rows = rows;
    endInsertRows();
}

int NameListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int NameListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant NameListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_names || index.row() >= rowCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() == 0)
            return QString::number(index.row() + 1);
        // The cell shows the name's start, cut off at the column's edge: a runaway line is
        // handed on only as far as any column can show it.
        return text_cuts::leadingText(m_names->nameView(index.row() + 1), kShownNameClusters);
    case Qt::AccessibleTextRole:
        if (index.column() == 0)
            return QString::number(index.row() + 1);
        return announcedName(m_names->nameView(index.row() + 1));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    default:
        return {};
    }
}

QVariant NameListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole)
        return section == 0 ? u"序号"_s : u"姓名"_s;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    return {};
}

Qt::ItemFlags NameListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable; // never editable
}

} // namespace quorava
