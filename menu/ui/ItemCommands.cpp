// The item list's commands and the structure file commands of the main window.
#include "app/QtText.h"
#include "app/TForm1.h"
#include "menu/StructureFile.h"
#include "menu/ui/ItemListModel.h"
#include "menu/ui/TForm2.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

#include <stdexcept>

namespace {
// Changes made by the program to the list's selection must not look like the user's.
class SelectingFromCode
{
public:
    // Sets the flag for the guard's lifetime and puts back its previous value, not false, so a
    // guard inside another leaves the flag set until the outer one ends.
    explicit SelectingFromCode(bool& flag) : m_flag(flag), m_old(flag) { m_flag = true; }
    ~SelectingFromCode() { m_flag = m_old; }
    SelectingFromCode(const SelectingFromCode&) = delete;
    SelectingFromCode& operator=(const SelectingFromCode&) = delete;

private:
    bool& m_flag;
    bool m_old;
};

class BusyCursor
{
public:
    // Pushes a wait cursor and pops it on scope exit, also when the guarded call throws.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// Dialog settings shared by open and save; only the save command asks for overwrite confirmation.
DialogService::FileRequest structureFileRequest(const QString& fileName, bool confirmOverwrite)
{
    DialogService::FileRequest request;
    request.filters = {QStringLiteral("Navwright Files (*.nvw)"), QStringLiteral("All Files (*)")};
    request.filterIndex = 1;
    request.defaultSuffix = QStringLiteral("nvw");
    request.fileName = fileName;
    request.confirmOverwrite = confirmOverwrite;
    return request;
}
} // namespace

int TForm1::selectedRow() const
{
    const QModelIndexList selected = ListBox1->selectionModel()->selectedIndexes();
    // Row of the first selected index, or -1 when nothing is selected; callers treat any negative
    // row as no item.
    return selected.isEmpty() ? -1 : selected.constFirst().row();
}

void TForm1::selectRow(int row)
{
    SelectingFromCode guard(m_selectingFromCode);
    QItemSelectionModel* selection = ListBox1->selectionModel();
    // Any out-of-range row, such as the -1 passed after a removal, clears the selection instead of
    // selecting.
    if (row < 0 || row >= m_items->rowCount()) {
        selection->clear();
        return;
    }
    const QModelIndex index = m_items->index(row, ItemListModel::CaptionColumn);
    // Selects the caption cell of the row, replacing any previous selection, then scrolls it into
    // view.
    selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    ListBox1->scrollTo(index);
}

void TForm1::BitBtn1Click()
{
    // AddingItem and AddingSubItem tell applyItemEditor whether to append a top-level item, append
    // a sub-item or change the selected one.
    AddingItem = true;
    AddingSubItem = false;
    m_dialogs.exec(*Form2);
    StructureSaved = false;
}

void TForm1::BitBtn34Click()
{
    AddingItem = true;
    AddingSubItem = true;
    m_dialogs.exec(*Form2);
    StructureSaved = false;
}

void TForm1::BitBtn5Click()
{
    AddingItem = false;
    m_dialogs.exec(*Form2);
    StructureSaved = false;
}

void TForm1::applyItemEditor()
{
    const std::string caption = fromQt(Form2->LabeledEdit1->text());
    const std::string link = fromQt(Form2->LabeledEdit2->text());
    if (AddingItem) {
        {
            SelectingFromCode guard(m_selectingFromCode);
            m_items->append({caption, link,
                             std::string(AddingSubItem ? menu::kSubItemKind : menu::kTopLevelKind)});
        }
        // Selecting the appended last row and calling ListBox1Click copies it back into the
        // editor's fields and shows the item buttons.
        selectRow(m_items->rowCount() - 1);
        ListBox1Click();
    } else if (const int row = selectedRow(); row >= 0) {
        // With no row selected there is no item to change: the list stays as it is.
        m_items->setCaptionAndLink(row, caption, link);
    }
    // Cleared so a later apply counts as a change to the selected item unless an add button sets
    // them again.
    AddingItem = false;
    AddingSubItem = false;
}

void TForm1::ListBox1Click()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    const menu::Item& item = m_items->item(row);
    Form2->LabeledEdit1->setText(toQt(item.caption));
    Form2->LabeledEdit2->setText(toQt(item.link));
    setItemButtonsAfterSelection();
}

void TForm1::setItemButtonsAfterSelection()
{
    BitBtn2->setVisible(true);
    // The move buttons appear only with at least two items; they are not hidden here when fewer
    // remain.
    if (m_items->rowCount() > 1) {
        BitBtn3->setVisible(true);
        BitBtn4->setVisible(true);
    }
    BitBtn5->setVisible(true);
}

void TForm1::BitBtn2Click()
{
    if (const int row = selectedRow(); row >= 0) {
        {
            SelectingFromCode guard(m_selectingFromCode);
            m_items->remove(row);
        }
        // With the item gone nothing is selected, so the four buttons that act on a selected item
        // are hidden.
        selectRow(-1);
        for (QPushButton* button : {BitBtn2, BitBtn3, BitBtn4, BitBtn5})
            button->setVisible(false);
    }
    StructureSaved = false;
}

void TForm1::BitBtn3Click()
{
    const int row = selectedRow();
    try {
        // The last row has nothing below it; e.g. row 2 of 5 swaps with row 3 and the selection
        // follows to 3.
        if (row >= 0 && row < m_items->rowCount() - 1) {
            {
                SelectingFromCode guard(m_selectingFromCode);
                m_items->swapWithNext(row);
            }
            selectRow(row + 1);
        }
    } catch (const std::exception&) {
        // A move that cannot be made is simply not made.
    }
    StructureSaved = false;
}

void TForm1::BitBtn4Click()
{
    const int row = selectedRow();
    try {
        // Moving up swaps the previous row with this one: row 3 swaps with row 2 and the selection
        // moves to 2.
        if (row > 0) {
            {
                SelectingFromCode guard(m_selectingFromCode);
                m_items->swapWithNext(row - 1);
            }
            selectRow(row - 1);
        }
    } catch (const std::exception&) {
        // A move that cannot be made is simply not made.
    }
    StructureSaved = false;
}

void TForm1::BitBtn47Click()
{
    {
        SelectingFromCode guard(m_selectingFromCode);
        // Only the remove and edit buttons are hidden after clearing.
        m_items->clear();
    }
    BitBtn2->setVisible(false);
    BitBtn5->setVisible(false);
    StructureSaved = false;
}

void TForm1::BitBtn45Click()
{
    const auto path = m_dialogs.saveFile(this, structureFileRequest(SaveDialog2FileName, true));
    if (!path)
        return;
    // The name is remembered before writing, so the next save dialog starts from it;
    // StructureSaved turns true only if the write returns without throwing.
    SaveDialog2FileName = *path;
    {
        BusyCursor busy;
        menu::saveStructureFile(path->toStdU16String(), items());
    }
    StructureSaved = true;
}

void TForm1::BitBtn46Click()
{
    const auto path = m_dialogs.openFile(this, structureFileRequest(OpenDialog1FileName, false));
    if (!path)
        return;
    OpenDialog1FileName = *path;
    BusyCursor busy;
    // The whole file is read before the list is touched: a file that cannot be read changes nothing.
    menu::ItemList loaded = menu::loadStructureFile(path->toStdU16String());
    // Clearing first also hides the remove and edit buttons; the loaded list then replaces the
    // empty one and counts as saved.
    BitBtn47Click();
    {
        SelectingFromCode guard(m_selectingFromCode);
        m_items->setItems(std::move(loaded));
    }
    StructureSaved = true;
}
