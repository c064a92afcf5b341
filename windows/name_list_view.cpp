// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#include "name_list_view.h"

#include "windows/text/text_cuts.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>

namespace quorava {

namespace {

// Draws selected rows as ordinary ones while the view is not focused.
class FocusedSelectionDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        // The view has already laid the row's highlight under the cell; cover it while the
        // view is not focused.
        if ((option.state & QStyle::State_Selected) && !viewHasFocus())
            painter->fillRect(option.rect, option.palette.brush(QPalette::Base));
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        keepWhatTheCellShows(cell);
        const QWidget *view = option.widget;
        QStyle *style = view ? view->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, view);
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!viewHasFocus())
            option->state &= ~QStyle::State_Selected;
        option->state &= ~QStyle::State_HasFocus;
    }

private:
    // A long name is laid out only as far as the cell can show it, followed by "…"; the
    // style then cuts it at the cell's edge, with its own "…", just as it would the whole.
    static void keepWhatTheCellShows(QStyleOptionViewItem &cell)
    {
        if (cell.text.size() <= kLaidOutWhole)
            return;
        const QFontMetricsF metrics(cell.font);
        const TextSpan shown = text_cuts::visibleStart(
            cell.text, cell.rect.width(), metrics.height(),
            [&metrics](QStringView part) { return metrics.horizontalAdvance(part.toString()); });
        if (shown.length < cell.text.size())
            cell.text = shown.of(cell.text).toString() + QChar(0x2026);
    }
    static constexpr qsizetype kLaidOutWhole = 64;

    bool viewHasFocus() const
    {
        const auto *view = qobject_cast<const QWidget *>(parent());
        return view && view->hasFocus();
    }
};

// Column titles are never shown bold (no section is highlighted), so they are measured
// in the font they are drawn in, not in a bold one, which would be one more font to load.
class ColumnTitles : public QHeaderView {
public:
    using QHeaderView::QHeaderView;

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override
    {
        if (!model())
            return {};
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.section = logicalIndex;
        option.text = model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
        option.fontMetrics = fontMetrics();
        return style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this);
    }
};

} // namespace

NameListView::NameListView(QWidget *parent) : QTableView(parent)
{
    setHorizontalHeader(new ColumnTitles(Qt::Horizontal, this));
    setItemDelegate(new FocusedSelectionDelegate(this));
    setShowGrid(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    setTabKeyNavigation(false); // Tab leaves the list for the next control
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);

    QPalette colours = palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colours.setColor(group, QPalette::Base, Qt::white);
        colours.setColor(group, QPalette::Text, Qt::black);
    }
    setPalette(colours);

    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);

    QHeaderView *header = horizontalHeader();
    header->setSectionsClickable(true);   // titles press like buttons...
    header->setSortIndicatorShown(false); // ...but sort nothing
    header->setHighlightSections(false);
    header->setSectionsMovable(true); // titles can be dragged to reorder the columns on screen
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(0);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void NameListView::focusInEvent(QFocusEvent *event)
{
    QTableView::focusInEvent(event);
    viewport()->update();
}

void NameListView::focusOutEvent(QFocusEvent *event)
{
    QTableView::focusOutEvent(event);
    viewport()->update();
}

} // namespace quorava
