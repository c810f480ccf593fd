#pragma once
// The item list's view model: one row per item, columns caption, link and kind. The visible list shows
// the captions; two hidden lists show the links and the kinds. Every change keeps the three aligned and
// tells the views only what changed.
#include "menu/ItemModel.h"

#include <QAbstractTableModel>

class ItemListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { CaptionColumn = 0, LinkColumn = 1, KindColumn = 2 };

    explicit ItemListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    const menu::ItemList& items() const { return m_items; }
    const menu::Item& item(int row) const { return m_items.at(static_cast<std::size_t>(row)); }

    void append(menu::Item item);
    void setCaptionAndLink(int row, std::string caption, std::string link);
    void remove(int row);
    // Swaps the item at `row` with the one below it.
    void swapWithNext(int row);
    void clear();
    void setItems(menu::ItemList items);

private:
    menu::ItemList m_items;
};
