#pragma once
// The main window: the item list, the four template tabs, the code panes, the preview and the button
// bar. It owns all working state; the dialogs are created with it and live as long as it does.
#include "app/DialogService.h"
#include "generate/PageAssembly.h"
#include "generate/Settings.h"
#include "menu/ItemModel.h"

#include <QMainWindow>
#include <QString>

#include <cstddef>
#include <vector>

class QAction;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWebEngineView;
class ItemListModel;
class PreviewPage;
class TForm2;
class TForm3;
class TForm8;
class ThelpDialog;
template <typename S>
class SettingsGroup;

class TForm1 : public QMainWindow
{
    Q_OBJECT

public:
    struct Environment
    {
        QString programFolder; // the executable's folder: help pages are found below it
        QString workFolder;    // where "temp.html" (and the update answer) are written
    };

    TForm1(DialogService& dialogs, Environment environment, QWidget* parent = nullptr);
    ~TForm1() override;

    // Program-wide flags.
    bool StructureSaved = true;
    bool FirstShow = true;
    bool AddingItem = false;
    bool AddingSubItem = false;

    // The item model behind ListBox1 (captions), ListBox2 (links) and ListBox3 (kinds).
    const menu::ItemList& items() const;
    ItemListModel* itemModel() const { return m_items; }
    DialogService& dialogs() const { return m_dialogs; }
    const Environment& environment() const { return m_environment; }
    QString tempPagePath() const;

    // Frame, tabs and menu.
    void FormCreate();
    void FormShow();
    bool FormCloseQuery();
    void BitBtn20Click();
    void PageControl1Change();
    void MenuItems1Click();
    void MenuSettings1Click();
    void VerticalMenu1Click();
    void ComboBoxMenu1Click();
    void PullDownMenu1Click();
    void MenuCode1Click();
    void clearlists();
    // Replaces the document shown in `browser` by `html` without navigating; "about:blank" on failure.
    void WBLoadHTML(QWebEngineView* browser, const QString& html);

    // Item list commands.
    void BitBtn1Click();
    void BitBtn34Click();
    void BitBtn5Click();
    void BitBtn2Click();
    void BitBtn4Click();
    void BitBtn3Click();
    void BitBtn47Click();
    void ListBox1Click();
    // The item editor's OK: add or change an item from the editor's fields.
    void applyItemEditor();

    // Structure file.
    void BitBtn45Click();
    void BitBtn46Click();

    // Generators and their triggers.
    void RebuildSimpleMenu();
    void RebuildSimpleVerticalMenu();
    void RebuildComboBoxMenu();
    void RebuildPullDown();
    void ComboBox1Select();
    void leSelectedChange();
    void ComboBox22Select();
    void le2SelectedChange();
    void LabeledEdit1KeyDown();
    void LabeledEdit29KeyDown();
    QString PickColor(const QString& oldText);
    // Shows a template's code: fills the panes, assembles the page, writes "temp.html", shows it.
    void showGeneratedCode(const generate::Code& code);

    // Code export.
    void BitBtn13Click();
    void BitBtn16Click();
    void BitBtn17Click();
    void BitBtn14Click();
    void BitBtn15Click();
    void BitBtn18Click();
    void BitBtn50Click();

    // Help, links and online tools.
    void BitBtn51Click();
    void BitBtn22Click();
    void BitBtn21Click();
    void BitBtn48Click();
    void CheckMIMEtype1Click();
    void objectForum1TMenuItem1Click();
    void ContactUs1Click();
    void Feedback1Click();
    void BitBtn52Click();
    // Sets the help viewer's page and title and shows it modally over `owner`.
    void showHelpPage(const QString& page, QWidget* owner);

    // Runs a handler and shows anything it throws in the program's error report.
    template <typename Handler>
    void guarded(Handler&& handler);

    // Controls (object names as the program's description names them).
    QTabWidget* PageControl1 = nullptr;
    QTabWidget* PageControl2 = nullptr;
    QTabWidget* PageControl3 = nullptr;
    QTabWidget* PageControl4 = nullptr;
    QTabWidget* PageControl5 = nullptr;
    QListView* ListBox1 = nullptr;
    QListView* ListBox2 = nullptr;
    QListView* ListBox3 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn34 = nullptr;
    QPushButton* BitBtn47 = nullptr;
    QPushButton* BitBtn45 = nullptr;
    QPushButton* BitBtn46 = nullptr;
    QPushButton* BitBtn4 = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QPushButton* BitBtn5 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPlainTextEdit* Memo2 = nullptr;
    QPlainTextEdit* Memo3 = nullptr;
    QPlainTextEdit* Memo4 = nullptr;
    QWebEngineView* WebBrowser1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox22 = nullptr;
    QLineEdit* leSelected = nullptr;
    QLineEdit* le2Selected = nullptr;
    // Item-list index of each "Selected Item:" entry of the horizontal template.
    std::vector<std::size_t> ListBox5;

    TForm2* Form2 = nullptr;
    TForm8* Form8 = nullptr;
    ThelpDialog* helpDialog = nullptr;
    TForm3* Form3 = nullptr;

    // What the shared save dialog of the code export shows in its name field.
    QString SaveDialog1FileName;
    // The names last chosen in the structure file's save and open dialogs.
    QString SaveDialog2FileName;
    QString OpenDialog1FileName;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildFrame();
    void buildMenu();
    QWidget* buildItemsTab();
    QWidget* buildHorizontalTab();
    QWidget* buildVerticalTab();
    QWidget* buildComboBoxTab();
    QWidget* buildPullDownTab();
    QWidget* buildCodeTab();
    QWidget* buildMoreToComeTab();
    void connectSettingsGroups();
    void setItemButtonsAfterSelection();
    int selectedRow() const;
    void selectRow(int row);
    void exportPane(QPlainTextEdit* pane, int filterIndex, const QString& suffix, bool presetHoverName);
    void copyPane(QPlainTextEdit* pane);
    void pickColourFor(QLineEdit* field);
    void writeTempPage(const std::string& page);

    DialogService& m_dialogs;
    Environment m_environment;
    ItemListModel* m_items = nullptr;
    PreviewPage* m_preview = nullptr;
    SettingsGroup<generate::HorizontalSettings>* m_horizontal = nullptr;
    SettingsGroup<generate::VerticalSettings>* m_vertical = nullptr;
    SettingsGroup<generate::ComboBoxSettings>* m_comboBox = nullptr;
    SettingsGroup<generate::PullDownSettings>* m_pullDown = nullptr;
    QColor m_lastColour = Qt::black;
    bool m_selectingFromCode = false; // selection changes made by the program run no selection handler
};

#include "app/ErrorReport.h"

template <typename Handler>
void TForm1::guarded(Handler&& handler)
{
    runReported(m_dialogs, this, std::forward<Handler>(handler));
}
