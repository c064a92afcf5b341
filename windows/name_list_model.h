// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#pragma once

#include "app/state/name_list.h"

#include <QAbstractTableModel>

namespace quorava {

// The main window's list as a model over the imported names: column 0 the number from 1,
// column 1 the name. Nothing is stored per row, so a reset costs the same for 5 or 5,000,000.
// A name is shown up to kShownNameClusters and told to assistive technology as
// announcedName() says, so that a name of a million characters costs a row no more than a
// short one.
class NameListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // More than the names column can show even when dragged as wide as a 1920-pixel screen
    // (no cluster is narrower than 3 pixels in the list's font); a name cut there ends in "…".
    static constexpr qsizetype kShownNameClusters = 640;

    explicit NameListModel(QObject *parent = nullptr);

    // Removes every row; the columns, their widths and their on-screen order stay.
    void clear();
    // Shows `names` (after clear()); they must stay alive until the next clear().
    void setNames(const NameList *names);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    // The names shown and how many rows the views were told of: the count is the model's
    // own, so the list may be replaced before the rows are removed.
    const NameList *m_names = nullptr;
    int m_rows = 0;
};

} // namespace quorava
