/*
 * Backs the item list views with a flat table of menu items, where each row is one item and the
 * columns are caption, link and kind. Every edit goes through the matching Qt begin/end or
 * dataChanged call, so views attached to this model stay in step with m_items. Row-based edits
 * check the row first and throw std::out_of_range before touching anything. clear and setItems
 * replace the whole list with a model reset instead of emitting per-row signals.
 */
#include "menu/ui/ItemListModel.h"

#include "app/QtText.h"

#include <stdexcept>
#include <utility>

ItemListModel::ItemListModel(QObject* parent) : QAbstractTableModel(parent) {}

int ItemListModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent asks for the children of a cell, and returning 0 there keeps the table flat
    // instead of letting views build a tree.
    return parent.isValid() ? 0 : static_cast<int>(m_items.size());
}

int ItemListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant ItemListModel::data(const QModelIndex& index, int role) const
{
    // Only display and edit roles carry text, and any other role gets an empty QVariant. The row
    // check keeps item(), which uses at(), from throwing.
    if (!index.isValid() || index.row() >= rowCount() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const menu::Item& entry = item(index.row());
    switch (index.column()) {
    case CaptionColumn:
        return toQt(entry.caption);
    case LinkColumn:
        return toQt(entry.link);
    case KindColumn:
        return toQt(entry.kind);
    default:
        return {};
    }
}

void ItemListModel::append(menu::Item item)
{
    const int row = rowCount();
    beginInsertRows({}, row, row);
    m_items.push_back(std::move(item));
    endInsertRows();
}

void ItemListModel::setCaptionAndLink(int row, std::string caption, std::string link)
{
    if (row < 0 || row >= rowCount())
        throw std::out_of_range("List index out of bounds (" + std::to_string(row) + ")");
    auto& entry = m_items[static_cast<std::size_t>(row)];
    entry.caption = std::move(caption);
    entry.link = std::move(link);
    // Only caption and link change, so the signal covers columns 0 to 1 of this row and leaves the
    // kind column alone.
    emit dataChanged(index(row, CaptionColumn), index(row, LinkColumn));
}

void ItemListModel::remove(int row)
{
    if (row < 0 || row >= rowCount())
        throw std::out_of_range("List index out of bounds (" + std::to_string(row) + ")");
    beginRemoveRows({}, row, row);
    m_items.erase(m_items.begin() + row);
    endRemoveRows();
}

void ItemListModel::swapWithNext(int row)
{
    // The lower partner row+1 must exist. For example, row 4 in a five-row list throws with "(5)"
    // in the message.
    if (row < 0 || row + 1 >= rowCount())
        throw std::out_of_range("List index out of bounds (" + std::to_string(row + 1) + ")");
    // Moving the lower row above this one is the same swap and keeps Qt's move contract simple.
    beginMoveRows({}, row + 1, row + 1, {}, row);
    // The swap happens between beginMoveRows and endMoveRows, so views see the new order only once
    // the move is reported as finished.
    std::swap(m_items[static_cast<std::size_t>(row)], m_items[static_cast<std::size_t>(row + 1)]);
    endMoveRows();
}

void ItemListModel::clear()
{
    beginResetModel();
    m_items.clear();
    endResetModel();
}

void ItemListModel::setItems(menu::ItemList items)
{
    beginResetModel();
    m_items = std::move(items);
    endResetModel();
}
