/*
 * Paints one row of the item list from the model's kind column rather than from the displayed cell
 * alone, and gives every row the same fixed height. The caption is always bold. Selection and
 * top-level status choose the fill, the pen, italic and underline, and the left indent.
 */
#include "menu/ui/ItemRowDelegate.h"

#include "menu/ItemModel.h"
#include "menu/ui/ItemListModel.h"

#include <QApplication>
#include <QPainter>

void ItemRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QString kind = index.sibling(index.row(), ItemListModel::KindColumn).data().toString();
    // The comparison is exact and case-sensitive, so any other kind text, including one that
    // differs only in letter case, is painted as a sub-item.
    const bool topLevel = kind == QLatin1String(menu::kTopLevelKind.data(), menu::kTopLevelKind.size());
    const bool selected = option.state.testFlag(QStyle::State_Selected);

    QFont font = option.font;
    font.setBold(true);
    QColor fill;
    QColor text;
    int indent = 0;
    if (selected) {
        fill = QColor(0x00, 0x00, 0xFF);
        text = QColor(0xFF, 0xFF, 0x00);
        font.setItalic(!topLevel);
        font.setUnderline(true);
        // A selected top-level row starts at the cell edge, while an unselected one gets 2 pixels.
        // Sub-items are always shifted 30 pixels.
        indent = topLevel ? 0 : 30;
    } else {
        fill = topLevel ? QColor(0xFF, 0xF3, 0xF4) : QColor(0xEE, 0xF3, 0xF4);
        text = QColor(0x00, 0x00, 0xFF);
        font.setItalic(!topLevel);
        indent = topLevel ? 2 : 30;
    }

    // Saving and restoring the painter keeps this row's font and pen from leaking into whatever
    // the view paints next.
    painter->save();
    painter->fillRect(option.rect, fill);
    painter->setFont(font);
    painter->setPen(text);
    const QRect textRect = option.rect.adjusted(indent, 0, 0, 0);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString());
    if (option.state.testFlag(QStyle::State_HasFocus)) {
        QStyleOptionFocusRect focus;
        // Only the QStyleOption base part is copied, which carries the rect, state and palette,
        // and the focus frame is told the fill so the style can draw it against that colour.
        focus.QStyleOption::operator=(option);
        focus.backgroundColor = fill;
        const QWidget* widget = option.widget;
        // Without a widget in the option, the application style draws the frame.
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
    painter->restore();
}

QSize ItemRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The width still comes from the base delegate, but the height is pinned to kRowHeight
    // whatever the font size.
    return {QStyledItemDelegate::sizeHint(option, index).width(), kRowHeight};
}
