#pragma once
// Paints the rows of the item list: top-level items flush left on a pink fill, sub-items indented and
// italic on a grey-blue fill, the selected row yellow on blue and underlined.
#include <QStyledItemDelegate>

class ItemRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int kRowHeight = 13;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
