// The main window: start state, close query, item commands, list painting, tab dispatch, View
// commands, refresh prompt, colour picking and the generated page on disk.
#include "GuiTestMain.h"
#include "MainWindowFixture.h"
#include "WebViewSync.h"

#include "menu/ui/ItemListModel.h"
#include "menu/ui/ItemRowDelegate.h"
#include "menu/ui/TForm2.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTabWidget>
#include <QWebEngineView>
#include <QtTest>

// Each test builds a fresh MainWindowFixture, so every test gets its own main window and an empty
// temporary folder, and drives the window through its buttons, actions and child widgets. Answers
// to every dialog and question are queued in the fixture's ScriptedDialogs before the click that
// raises them, because the dialog service takes them from the queue at the moment of the call; a
// missing answer fails the test. The helpers read the item model column by column, the single
// selected row, files on disk and the web preview's live DOM. Row painting is checked apart from
// the window by rendering the delegate into an image and comparing it pixel for pixel with a
// reference drawing. The metatype declaration lets std::optional<QColor> serve as a data-driven
// column.
Q_DECLARE_METATYPE(std::optional<QColor>)

namespace {
// Clicks the editor button named BitBtn5; ScriptedDialogs::exec returns the dialog's result after
// this action, so whatever the click sets as the result is what the window sees.
void acceptEditor(QDialog& dialog)
{
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("BitBtn5")), Qt::LeftButton);
}

// Same as acceptEditor but with the button named BitBtn2, which the tests use to leave the editor
// without accepting.
void cancelEditor(QDialog& dialog)
{
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("BitBtn2")), Qt::LeftButton);
}

// Captures the strings by value because the returned action only runs later, inside
// ScriptedDialogs::exec, after the caller's temporaries are gone.
std::function<void(QDialog&)> typeAndAccept(const QString& caption, const QString& link)
{
    return [caption, link](QDialog& dialog) {
        // The static_cast relies on the dialog passed to exec being the item editor TForm2; queue
        // this action only ahead of a command that opens that editor.
        auto* form2 = static_cast<TForm2*>(&dialog);
        form2->LabeledEdit1->setText(caption);
        form2->LabeledEdit2->setText(link);
        acceptEditor(dialog);
    };
}

// Reads every row of the item model at one column through data() and converts each value to a
// string; an empty model gives an empty list.
QStringList column(const TForm1& form, int which)
{
    QStringList values;
    for (int row = 0; row < form.itemModel()->rowCount(); ++row)
        values << form.itemModel()->index(row, which).data().toString();
    return values;
}

int selectedRow(const TForm1& form)
{
    // Gives the row only when exactly one index is selected; no selection, or several selected
    // indexes, gives -1, so the tests' comparisons with 0 or 3 also prove that a single cell is
    // selected.
    const QModelIndexList selected = form.ListBox1->selectionModel()->selectedIndexes();
    return selected.size() == 1 ? selected.front().row() : -1;
}

QString readFile(const QString& path)
{
    QFile file(path);
    // An unreadable file yields a marker string rather than an empty one, so a comparison against
    // an empty pane still fails visibly.
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<unreadable>");
    return QString::fromUtf8(file.readAll());
}

bool previewShowsBlankBody(QWebEngineView* view)
{
    // Polls the page until it is fully loaded with an empty trimmed body and its URL is not a file
    // URL, which tells a blanked preview apart from the generated page on disk; a script run that
    // times out after 2000 ms gives an empty optional and counts as not yet.
    return webview::waitUntil([view] {
        const auto html = webview::runJavaScript(
            view->page(), QStringLiteral("document.readyState + '|' + document.body.innerHTML.trim()"), 2000);
        return html && html->toString() == QLatin1String("complete|") && view->url().scheme() != QLatin1String("file");
    });
}
} // namespace

// Each private slot is one test run by QtTest; a slot ending in _data supplies the rows for the
// slot of the same name.
class TForm1Test : public QObject
{
    Q_OBJECT

private slots:
    void startState();
    void menuHoldsEveryCommand();
    void closeQuery();
    void closeQuery_data();
    void secondCloseAfterSaveClosesQuietly();
    void newItemIsAppendedAndSelected();
    void newSubItemOnEmptyList();
    void cancelledEditorStillMarksUnsaved();
    void editorKeepsTypedTextAfterCancel();
    void editWithoutSelectionChangesNothing();
    void deleteHidesLowerButtons();
    void movesAtTheEdgesMoveNothing();
    void movesSwapNeighbours();
    void clearAllKeepsUpAndDown();
    void captionNeverHoldsALineBreak();
    void rowPainting();
    void rowPainting_data();
    void tabDispatchAndViewCommands();
    void refreshPromptVersusListChoice();
    void colourPicker();
    void colourPicker_data();
    void keyInLastPullDownColourOpensPicker();
    void tempPageEqualsPagePane();
    void unwritableTempPageIsReported();
};

void TForm1Test::startState()
{
    MainWindowFixture f;
    TForm1& form = f.open();
    QCOMPARE(form.windowTitle(), QStringLiteral("Navwright"));
    QCOMPARE(form.PageControl1->currentIndex(), 0);
    QCOMPARE(form.PageControl1->count(), 6);
    QCOMPARE(column(form, ItemListModel::CaptionColumn), QStringList{QStringLiteral("Home")});
    QCOMPARE(column(form, ItemListModel::LinkColumn), QStringList{QStringLiteral("/")});
    QCOMPARE(column(form, ItemListModel::KindColumn), QStringList{QStringLiteral("menu")});
    QVERIFY(selectedRow(form) == 0);
    QVERIFY(form.StructureSaved);
    // After show() the window is expected to have cleared FirstShow and to have filled the editor
    // fields from the selected "Home" row.
    QVERIFY(!form.FirstShow);
    QVERIFY(form.BitBtn2->isVisible());
    QVERIFY(form.BitBtn5->isVisible());
    QVERIFY(!form.BitBtn3->isVisible());
    QVERIFY(!form.BitBtn4->isVisible());
    QCOMPARE(form.Form2->LabeledEdit1->text(), QStringLiteral("Home"));
    QCOMPARE(form.Form2->LabeledEdit2->text(), QStringLiteral("/"));
    QVERIFY(form.Form2 && form.Form8 && form.helpDialog && form.Form3);
    QCOMPARE(form.WebBrowser1->url(), QUrl(QStringLiteral("about:blank")));
    QVERIFY(form.Memo1->toPlainText().isEmpty());
    QVERIFY(form.Memo2->toPlainText().isEmpty());
    QVERIFY(form.Memo3->toPlainText().isEmpty());
    QCOMPARE(f.child<QLineEdit>("LabeledEdit19")->text(), QStringLiteral("h_mnu_01"));
    QCOMPARE(f.child<QComboBox>("ComboBox34")->currentText(), QStringLiteral("12em"));
    QCOMPARE(f.child<QComboBox>("ComboBox1")->currentText(), QStringLiteral("[none]"));
    QCOMPARE(f.child<QLineEdit>("leSelected")->text(), QStringLiteral("0"));
}

void TForm1Test::menuHoldsEveryCommand()
{
    MainWindowFixture f;
    TForm1& form = f.open();
    const QList<std::pair<const char*, const char*>> expected = {
        {"LoadMenuStructure1", "Load Menu Structure"},
        {"SaveMenuStructure1", "Save Menu Structure"},
        {"ClearMenu1", "Clear Menu..."},
        {"Exit1", "E&xit"},
        {"MenuItems1", "Menu Items"},
        {"MenuSettings1", "Horizontal Menu"},
        {"VerticalMenu1", "Vertical Menu"},
        {"ComboBoxMenu1", "Combo-Box Menu"},
        {"PullDownMenu1", "Pull-Down Menu"},
        {"MenuCode1", "Menu Code"},
        {"CheckMIMEtype1", "Get file headers (check MIME type)"},
        {"HelpOnline1", "Quick Start Help"},
        {"MoreInfoonline1", "More Info (online)"},
        {"CheckforUpdates1", "Check for Updates..."},
        {"FeedbackSupport1", "Feedback && Support"},
        {"objectForum1TMenuItem1", "Visit the Forum"},
        {"ContactUs1", "Contact Us"},
        {"Feedback1", "Support this tool"},
        {"About1", "About"},
    };
    // QVERIFY2 returns from the test when an action is missing, so the following text comparison
    // never runs on a null pointer; "&&" in an action text stands for one literal ampersand and
    // "E&xit" marks the mnemonic.
    for (const auto& [name, caption] : expected) {
        auto* action = form.findChild<QAction*>(QString::fromLatin1(name));
        QVERIFY2(action, name);
        QCOMPARE(action->text(), QString::fromLatin1(caption));
    }
}

// Four cases: unchanged closes silently and stays saved; changed plus No closes and stays unsaved;
// changed plus Yes with a cancelled save dialog stays open and unsaved; changed plus Yes with a
// saved file stays open but is marked saved.
void TForm1Test::closeQuery_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QList<bool>>("answers");  // yes/no answers given
    QTest::addColumn<QList<int>>("saves");     // 1: save dialog accepted, 0: cancelled
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("savedAfter");

    QTest::newRow("nominal: unchanged closes without a question") << false << QList<bool>{} << QList<int>{} << true << true;
    QTest::newRow("nominal: No closes") << true << QList<bool>{false} << QList<int>{} << true << false;
    QTest::newRow("edge: Yes then cancelled save stays open") << true << QList<bool>{true} << QList<int>{0} << false << false;
    QTest::newRow("edge: Yes then saved stays open") << true << QList<bool>{true} << QList<int>{1} << false << true;
}

void TForm1Test::closeQuery()
{
    QFETCH(bool, edit);
    QFETCH(QList<bool>, answers);
    QFETCH(QList<int>, saves);
    QFETCH(bool, closed);
    QFETCH(bool, savedAfter);

    MainWindowFixture f;
    TForm1& form = f.open();
    if (edit) {
        // Opening and cancelling the editor is enough to mark the structure unsaved, as
        // cancelledEditorStillMarksUnsaved shows.
        f.dialogs.dialogActions.push_back(cancelEditor);
        form.BitBtn1->click();
    }
    for (bool answer : answers)
        f.dialogs.yesNoAnswers.push_back(answer);
    // A 0 queues an empty optional, which the window sees as a cancelled save dialog; a 1 queues a
    // path without a suffix, to which ScriptedDialogs::saveFile appends the request's default
    // suffix.
    for (int save : saves)
        f.dialogs.saveAnswers.push_back(save ? std::optional(QDir(f.folder.path()).filePath("menu")) : std::nullopt);

    form.close();
    QCOMPARE(!form.isVisible(), closed);
    QCOMPARE(form.StructureSaved, savedAfter);
    // One question per queued answer proves the window asked exactly as often as the case expects,
    // no more and no fewer.
    QCOMPARE(f.dialogs.questions.size(), answers.size());
    if (!answers.isEmpty())
        QCOMPARE(f.dialogs.questions.front(),
                 QStringLiteral("Menu structure not saved. Do you want to save file now?\r\n(Click \"Yes\" to save or "
                                "\"No\" to quit without saving menu structure...)"));
    QVERIFY(!f.dialogs.unscripted);
}

void TForm1Test::secondCloseAfterSaveClosesQuietly()
{
    MainWindowFixture f;
    TForm1& form = f.open();
    // Accepting the editor adds a "[new item]" row and clears StructureSaved, so the first close
    // asks the save question.
    f.dialogs.dialogActions.push_back(acceptEditor);
    form.BitBtn1->click();
    f.dialogs.yesNoAnswers.push_back(true);
    f.dialogs.saveAnswers.push_back(QDir(f.folder.path()).filePath("menu"));
    form.close();
    QVERIFY(form.isVisible());
    // The test expects the suffix supplied by the save request to turn the queued "menu" path into
    // menu.nvw.
    QVERIFY(QFile::exists(QDir(f.folder.path()).filePath("menu.nvw")));
    form.close();
    QVERIFY(!form.isVisible());
    // Only one question was queued, so the second close must have closed without asking; asking
    // again would also have failed the test as unscripted.
    QCOMPARE(f.dialogs.questions.size(), std::size_t(1));
}

void TForm1Test::newItemIsAppendedAndSelected()
{
    MainWindowFixture f;
    TForm1& form = f.open();
    f.dialogs.dialogActions.push_back(typeAndAccept("A", "a.html"));
    f.dialogs.dialogActions.push_back(typeAndAccept("B", "b.html"));
    form.BitBtn1->click();
    form.BitBtn1->click();
    // Select the middle item as the user does, then add one with untouched fields.
    QTest::mouseClick(form.ListBox1->viewport(), Qt::LeftButton, {},
                      form.ListBox1->visualRect(form.itemModel()->index(1, 0)).center());
    // Clicking row 1 loads its values into the editor fields, which shows the fields follow the
    // selection.
    QCOMPARE(form.Form2->LabeledEdit1->text(), QStringLiteral("A"));
    f.dialogs.dialogActions.push_back(acceptEditor);
    form.BitBtn1->click();

    // The new row goes to the end and not after the selected row "A", and an untouched editor
    // yields caption "[new item]" with link "#".
    QCOMPARE(column(form, 0), (QStringList{"Home", "A", "B", "[new item]"}));
    QCOMPARE(column(form, 1), (QStringList{"/", "a.html", "b.html", "#"}));
    QCOMPARE(column(form, 2), (QStringList{"menu", "menu", "menu", "menu"}));
    QVERIFY(selectedRow(form) == 3);
    QCOMPARE(form.Form2->LabeledEdit1->text(), QStringLiteral("[new item]"));
    QVERIFY(form.BitBtn3->isVisible() && form.BitBtn4->isVisible());
    QVERIFY(!form.StructureSaved);
    QVERIFY(!form.AddingItem && !form.AddingSubItem);
}

void TForm1Test::newSubItemOnEmptyList()
{
    MainWindowFixture f;
    TForm1& form = f.open();
    // The result holds exactly one row, so the list is empty after BitBtn47 has been clicked.
    form.BitBtn47->click();
    // A failing QCOMPARE inside this lambda returns from the lambda only, yet QtTest still records
    // the failure for the test.
    f.dialogs.dialogActions.push_back([](QDialog& dialog) {
        QCOMPARE(static_cast<TForm2&>(dialog).LabeledEdit1->text(), QStringLiteral("[new sub-menu item]"));
        // The whole default caption is expected to be selected, so typing into the field replaces
        // it.
        QCOMPARE(static_cast<TForm2&>(dialog).LabeledEdit1->selectedText(), QStringLiteral("[new sub-menu item]"));
        QCOMPARE(static_cast<TForm2&>(dialog).LabeledEdit2->text(), QStringLiteral("#"));
        acceptEditor(dialog);
    });
    form.BitBtn34->click();
    QCOMPARE(column(form, 0), QStringList{"[new sub-menu item]"});
    QCOMPARE(column(form, 2), QStringList{"submenu"});
}

void TForm1Test::cancelledEditorStillMarksUnsaved()
{
    MainWindowFixture f;
    TForm1& form = f.open();
    // The flag is set again before each command, so each of the three cancelled editor runs must
    // clear it on its own while the single "Home" row stays unchanged.
    for (QPushButton* command : {form.BitBtn1, form.BitBtn34, form.BitBtn5}) {
        form.StructureSaved = true;
        f.dialogs.dialogActions.push_back(cancelEditor);
        command->click();
        QVERIFY(!form.StructureSaved);
        QCOMPARE(column(form, 0), QStringList{"Home"});
    }
}

void TForm1Test::editorKeepsTypedTextAfterCancel()
{
    MainWindowFixture f;
    TForm1& form = f.open();
    f.dialogs.dialogActions.push_back([](QDialog& dialog) {
        static_cast<TForm2&>(dialog).LabeledEdit1->setText(QStringLiteral("Start"));
        cancelEditor(dialog);
    });
    f.dialogs.dialogActions.push_back([](QDialog& dialog) {
        // The second editor run still shows "Start", which the first, cancelled run typed in: the
        // editor's fields are not reset between runs.
        QCOMPARE(static_cast<TForm2&>(dialog).LabeledEdit1->text(), QStringLiteral("Start"));
        acceptEditor(dialog);
    });
    form.BitBtn5->click();
    QCOMPARE(column(form, 0), QStringList{"Home"});
    form.BitBtn5->click();
    QCOMPARE(column(form, 0), QStringList{"Start"});
    // Accepting an edit changes the caption in place and keeps the row's kind and the selection.
    QCOMPARE(column(form, 2), QStringList{"menu"});
    QVERIFY(selectedRow(form) == 0);
}

void TForm1Test::editWithoutSelectionChangesNothing()
{
    MainWindowFixture f;
    TForm1& form = f.open();
    // Deleting the only row leaves no selection, so the following add appends "Orphan" and selects
    // it, and the second delete removes it.
    form.BitBtn2->click(); // delete "Home": nothing is selected now
    f.dialogs.dialogActions.push_back(typeAndAccept("Orphan", "x"));
    form.BitBtn1->click();
    form.BitBtn2->click();
    QCOMPARE(form.itemModel()->rowCount(), 0);
    f.dialogs.dialogActions.push_back(typeAndAccept("Nowhere", "y"));
    // The double click lands on an empty viewport; whether or not the queued editor action is
    // used, no row may appear and no message may be shown.
    QTest::mouseDClick(form.ListBox1->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(form.itemModel()->rowCount(), 0);
    QVERIFY(f.dialogs.messages.empty());
}

void TForm1Test::deleteHidesLowerButtons()
{
    MainWindowFixture f;
    TForm1& form = f.open();
    f.dialogs.dialogActions.push_back(acceptEditor);
    form.BitBtn1->click();
    // Setting the flag after the add shows that the delete alone clears it.
    form.StructureSaved = true;
    form.BitBtn2->click();
    QCOMPARE(column(form, 0), QStringList{"Home"});
    QVERIFY(!form.ListBox1->selectionModel()->hasSelection());
    // With no selection left after the delete, the delete, move and edit buttons are all hidden.
    for (QPushButton* button : {form.BitBtn2, form.BitBtn3, form.BitBtn4, form.BitBtn5})
        QVERIFY(!button->isVisible());
    QVERIFY(!form.StructureSaved);
}

void TForm1Test::movesAtTheEdgesMoveNothing()
{
    MainWindowFixture f;
    TForm1& form = f.open();
    f.dialogs.dialogActions.push_back(typeAndAccept("Last", "l"));
    form.BitBtn1->click();
    form.StructureSaved = true;
    // BitBtn3 moves the selected row down; on the last row the order stays the same but the
    // structure is still marked unsaved.
    form.BitBtn3->click(); // "Last" is selected and already last
    QCOMPARE(column(form, 0), (QStringList{"Home", "Last"}));
    QVERIFY(!form.StructureSaved);

    QTest::mouseClick(form.ListBox1->viewport(), Qt::LeftButton, {},
                      form.ListBox1->visualRect(form.itemModel()->index(0, 0)).center());
    form.StructureSaved = true;
    // BitBtn4 moves the selected row up; on row 0 it likewise keeps the order and still clears the
    // saved flag.
    form.BitBtn4->click();
    QCOMPARE(column(form, 0), (QStringList{"Home", "Last"}));
    QVERIFY(!form.StructureSaved);
}

void TForm1Test::movesSwapNeighbours()
{
    MainWindowFixture f;
    TForm1& form = f.open();
    f.dialogs.dialogActions.push_back(typeAndAccept("A", "a"));
    f.dialogs.dialogActions.push_back(typeAndAccept("B", "b"));
    form.BitBtn1->click();
    // BitBtn34 appends "B" as a sub-item, which becomes selected, so the next move acts on it.
    form.BitBtn34->click();
    form.BitBtn4->click(); // B (a sub-item) moves above A
    QCOMPARE(column(form, 0), (QStringList{"Home", "B", "A"}));
    QCOMPARE(column(form, 1), (QStringList{"/", "b", "a"}));
    QCOMPARE(column(form, 2), (QStringList{"menu", "submenu", "menu"}));
    // The selection follows the moved row: up from row 2 to row 1, then down from row 1 back to
    // row 2.
    QVERIFY(selectedRow(form) == 1);
    form.BitBtn3->click();
    QCOMPARE(column(form, 0), (QStringList{"Home", "A", "B"}));
    QVERIFY(selectedRow(form) == 2);
    // The editor's fields keep the moved item's values.
    QCOMPARE(form.Form2->LabeledEdit1->text(), QStringLiteral("B"));
}

void TForm1Test::clearAllKeepsUpAndDown()
{
    MainWindowFixture f;
    TForm1& form = f.open();
    f.dialogs.dialogActions.push_back(acceptEditor);
    form.BitBtn1->click();
    QVERIFY(form.BitBtn3->isVisible() && form.BitBtn4->isVisible());
    // No yes/no answer is queued, so any question from ClearMenu1 would fail the test as
    // unscripted.
    form.findChild<QAction*>(QStringLiteral("ClearMenu1"))->trigger();
    QCOMPARE(form.itemModel()->rowCount(), 0);
    QVERIFY(!form.BitBtn2->isVisible() && !form.BitBtn5->isVisible());
    // The move buttons stay visible after clearing, and clicking them on an empty list must change
    // nothing and show no message.
    QVERIFY(form.BitBtn3->isVisible() && form.BitBtn4->isVisible());
    form.BitBtn3->click();
    form.BitBtn4->click();
    QCOMPARE(form.itemModel()->rowCount(), 0);
    QVERIFY(f.dialogs.messages.empty());
}

void TForm1Test::captionNeverHoldsALineBreak()
{
    MainWindowFixture f;
    TForm1& form = f.open();
    f.dialogs.dialogActions.push_back([](QDialog& dialog) {
        auto& editor = static_cast<TForm2&>(dialog);
        // selectAll followed by insert replaces the default text as typing over a selection would.
        editor.LabeledEdit1->selectAll();
        editor.LabeledEdit1->insert(QStringLiteral("Two\r\nlines"));
        editor.LabeledEdit2->selectAll();
        editor.LabeledEdit2->insert(QStringLiteral("a\nb"));
        acceptEditor(dialog);
    });
    form.BitBtn1->click();
    // Each line break comes out as one space, whether it is "\r\n" or a lone "\n".
    QCOMPARE(column(form, 0).last(), QStringLiteral("Two lines"));
    QCOMPARE(column(form, 1).last(), QStringLiteral("a b"));
}

void TForm1Test::rowPainting_data()
{
    // indent is the x at which the caption's ink is expected to start; fill and text are the
    // background and pen colours expected in the painted row.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<int>("indent");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("underline");

    QTest::newRow("nominal: top-level") << "menu" << false << QColor(0xFFF3F4) << QColor(0x0000FF) << 2 << false << false;
    QTest::newRow("nominal: sub-item") << "submenu" << false << QColor(0xEEF3F4) << QColor(0x0000FF) << 30 << true << false;
    QTest::newRow("nominal: selected top-level") << "menu" << true << QColor(0x0000FF) << QColor(0xFFFF00) << 0 << false << true;
    QTest::newRow("nominal: selected sub-item") << "submenu" << true << QColor(0x0000FF) << QColor(0xFFFF00) << 30 << true << true;
    // Only the lower-case kind "menu" is painted as top-level; "Menu" is expected to look like a
    // sub-item with a 30-pixel indent and italics.
    QTest::newRow("edge: kind Menu counts as sub-item") << "Menu" << false << QColor(0xEEF3F4) << QColor(0x0000FF) << 30 << true << false;
}

void TForm1Test::rowPainting()
{
    QFETCH(QString, kind);
    QFETCH(bool, selected);
    QFETCH(QColor, fill);
    QFETCH(QColor, text);
    QFETCH(int, indent);
    QFETCH(bool, italic);
    QFETCH(bool, underline);

    ItemListModel model;
    model.setItems({{"WWWW", "/", kind.toStdString()}});
    ItemRowDelegate delegate;
    // The image is exactly one row high and 200 pixels wide, so every pixel belongs to the painted
    // row.
    QImage image(200, ItemRowDelegate::kRowHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QStyleOptionViewItem option;
    option.rect = image.rect();
    // A fixed font makes the painted output independent of the platform's default font, which the
    // pixel comparison below needs.
    option.font = QFont(QStringLiteral("Tahoma"), 8);
    option.state = QStyle::State_Enabled | (selected ? QStyle::State_Selected : QStyle::State_None);
    {
        QPainter painter(&image);
        delegate.paint(&painter, option, model.index(0, 0));
    }

    // The top-right and bottom-left corners lie outside the short "WWWW" caption, so they must
    // show the row's fill colour.
    QCOMPARE(QColor(image.pixel(199, 0)), fill);
    QCOMPARE(QColor(image.pixel(0, ItemRowDelegate::kRowHeight - 1)), fill);
    int firstInk = -1;
    bool textColourSeen = false;
    // Scans columns from the left and stops at the first column holding any pixel that differs
    // from the fill; for a top-level row with indent 2 the check below accepts columns 0 to 5.
    for (int x = 0; x < image.width() && firstInk < 0; ++x)
        for (int y = 0; y < image.height(); ++y)
            if (QColor(image.pixel(x, y)) != fill) {
                firstInk = x;
                break;
            }
    // The whole image is searched because anti-aliasing leaves only some glyph pixels in the exact
    // pen colour.
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            textColourSeen |= QColor(image.pixel(x, y)) == text;
    QVERIFY(textColourSeen);
    // Italic glyphs lean left of their origin by a pixel or so; the caption's origin is what counts.
    QVERIFY2(firstInk >= indent - 2 && firstInk <= indent + 3, qPrintable(QString::number(firstInk)));

    // The style is read back from a row painted in a font that shows it: the underline spans the text.
    QFont expected = option.font;
    // Bold is expected for every kind; only italics and underline depend on the case.
    expected.setBold(true);
    expected.setItalic(italic);
    expected.setUnderline(underline);
    QImage reference(200, ItemRowDelegate::kRowHeight, QImage::Format_RGB32);
    reference.fill(fill);
    {
        QPainter painter(&reference);
        painter.setFont(expected);
        painter.setPen(text);
        painter.drawText(QRect(indent, 0, 200 - indent, ItemRowDelegate::kRowHeight),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, QStringLiteral("WWWW"));
    }
    // QImage comparison is exact, so the delegate's font, pen colour, text position and alignment
    // must all match this reference drawing.
    QCOMPARE(image, reference);
}

void TForm1Test::tabDispatchAndViewCommands()
{
    MainWindowFixture f;
    TForm1& form = f.open();
    const QUrl tempUrl = QUrl::fromLocalFile(f.tempPage());

    // MenuSettings1 is expected to switch to tab 1, generate code into Memo2 and load the
    // temporary page into the preview.
    form.findChild<QAction*>(QStringLiteral("MenuSettings1"))->trigger();
    QCOMPARE(form.PageControl1->currentIndex(), 1);
    QVERIFY(!form.Memo2->toPlainText().isEmpty());
    QVERIFY(webview::waitForPage(form.WebBrowser1, tempUrl));
    const QString horizontalBody = form.Memo2->toPlainText();

    // A "More to Come..." sub-tab empties the preview; the panes keep their text.
    form.PageControl2->setCurrentIndex(1);
    QVERIFY(previewShowsBlankBody(form.WebBrowser1));
    QCOMPARE(form.Memo2->toPlainText(), horizontalBody);
    // Clearing Memo1 before returning to sub-tab 0 shows that the switch back generates the code
    // again.
    form.Memo1->clear();
    form.PageControl2->setCurrentIndex(0);
    QVERIFY(!form.Memo1->toPlainText().isEmpty());
    QVERIFY(webview::waitForPage(form.WebBrowser1, tempUrl));

    // Switching the code sub-tabs leaves the preview alone.
    form.PageControl3->setCurrentIndex(2);
    // PageControl3 is left on sub-tab 2 first, so the check below proves that PullDownMenu1 resets
    // it to 0.
    form.findChild<QAction*>(QStringLiteral("PullDownMenu1"))->trigger();
    QCOMPARE(form.PageControl1->currentIndex(), 4);
    QCOMPARE(form.PageControl3->currentIndex(), 0);
    QVERIFY(form.Memo2->toPlainText().contains(QStringLiteral("<ul><li><a href=\"/\">Home</a>")));
    QVERIFY(webview::waitForPage(form.WebBrowser1, tempUrl));
    form.PageControl1->setCurrentIndex(5);
    QVERIFY(previewShowsBlankBody(form.WebBrowser1));
    // Tab 5 shows a blank preview, and switching its code sub-tabs must leave it blank.
    form.PageControl3->setCurrentIndex(1);
    form.PageControl3->setCurrentIndex(2);
    QVERIFY(previewShowsBlankBody(form.WebBrowser1));

    form.findChild<QAction*>(QStringLiteral("ComboBoxMenu1"))->trigger();
    QCOMPARE(form.PageControl1->currentIndex(), 3);
    QVERIFY(form.Memo2->toPlainText().startsWith(QStringLiteral("<select")));
    form.findChild<QAction*>(QStringLiteral("VerticalMenu1"))->trigger();
    QCOMPARE(form.PageControl1->currentIndex(), 2);
    QVERIFY(form.Memo2->toPlainText().startsWith(QStringLiteral("<div id=")));
    // The vertical page has the same file address as the earlier pages, so the test polls the DOM
    // for the "Home" link instead of waiting for a URL.
    QVERIFY(webview::waitUntil([&] {
        const auto id = webview::runJavaScript(form.WebBrowser1->page(), QStringLiteral("document.querySelector('div#v_mnu_01 a') ? document.querySelector('div#v_mnu_01 a').textContent : ''"), 2000);
        return id && id->toString() == QLatin1String("Home");
    }));

    // PageControl3 is moved off sub-tab 0 so the check below proves that MenuCode1 resets it.
    form.PageControl3->setCurrentIndex(1);
    form.findChild<QAction*>(QStringLiteral("MenuCode1"))->trigger();
    QCOMPARE(form.PageControl1->currentIndex(), 5);
    QCOMPARE(form.PageControl3->currentIndex(), 0);
    QVERIFY(previewShowsBlankBody(form.WebBrowser1));
    form.findChild<QAction*>(QStringLiteral("MenuItems1"))->trigger();
    QCOMPARE(form.PageControl1->currentIndex(), 0);
    QVERIFY(previewShowsBlankBody(form.WebBrowser1));
    // Going back to the items tab blanks the preview but keeps the vertical menu code in Memo2.
    QVERIFY(form.Memo2->toPlainText().startsWith(QStringLiteral("<div id=")));
}

void TForm1Test::refreshPromptVersusListChoice()
{
    MainWindowFixture f;
    TForm1& form = f.open();
    form.PageControl1->setCurrentIndex(1);
    QVERIFY(webview::waitForPage(form.WebBrowser1, QUrl::fromLocalFile(f.tempPage())));
    const QString head = form.Memo1->toPlainText();

    QLineEdit* background = f.child<QLineEdit>("LabeledEdit1");
    background->setFocus();
    background->selectAll();
    QTest::keyClicks(background, QStringLiteral("#123456"));
    // Typing a colour only replaces the preview with a prompt; Memo1 keeps the code generated
    // before.
    QVERIFY(webview::waitUntil([&] { return webview::bodyText(form.WebBrowser1) == QLatin1String("Click \"Refresh\" to reload..."); }));
    QCOMPARE(form.Memo1->toPlainText(), head);

    QComboBox* fontSize = f.child<QComboBox>("ComboBox4");
    // The preview is blanked first, so the wait below sees a prompt produced by the typed font
    // size and not the one left from the colour field.
    form.WebBrowser1->setUrl(QUrl(QStringLiteral("about:blank")));
    QTest::keyClicks(fontSize, QStringLiteral("3"));
    QVERIFY(webview::waitUntil([&] { return webview::bodyText(form.WebBrowser1).startsWith(QLatin1String("Click")); }));
    QCOMPARE(form.Memo1->toPlainText(), head);

    // Picking an entry from the drop-down list, unlike typing, generates the code again; entry 0
    // is expected to be "8px".
    chooseEntry(fontSize, 0);
    QCOMPARE(fontSize->currentText(), QStringLiteral("8px"));
    QVERIFY(form.Memo1->toPlainText().contains(QStringLiteral("\tfont-size: 8px;")));
    // The typed colour, never regenerated so far, is taken by the list choice's run.
    QVERIFY(form.Memo1->toPlainText().contains(QStringLiteral("\tbackground: #123456;")));

    f.child<QLineEdit>("LabeledEdit19")->setFocus();
    // Typing into the class-name field does not generate the code; BitBtn7 does.
    QTest::keyClicks(f.child<QLineEdit>("LabeledEdit19"), QStringLiteral("x"));
    QVERIFY(!form.Memo1->toPlainText().contains(QStringLiteral(".h_mnu_01x{")));
    f.child<QPushButton>("BitBtn7")->click();
    QVERIFY(form.Memo1->toPlainText().contains(QStringLiteral(".h_mnu_01x{")));
}

void TForm1Test::colourPicker_data()
{
    // The expected text is "#" followed by two upper-case hex digits per channel: (10, 11, 12)
    // becomes "#0A0B0C"; a cancelled picker keeps "#008000" set before.
    QTest::addColumn<std::optional<QColor>>("answer");
    QTest::addColumn<QString>("expected");
    QTest::newRow("nominal: pure red") << std::optional(QColor(255, 0, 0)) << "#FF0000";
    QTest::newRow("edge: leading zeros") << std::optional(QColor(10, 11, 12)) << "#0A0B0C";
    QTest::newRow("edge: cancelled keeps the text") << std::optional<QColor>() << "#008000";
}

void TForm1Test::colourPicker()
{
    QFETCH(std::optional<QColor>, answer);
    QFETCH(QString, expected);
    MainWindowFixture f;
    TForm1& form = f.open();
    f.child<QLineEdit>("LabeledEdit23")->setText(QStringLiteral("#008000"));
    f.dialogs.colourAnswers.push_back(answer);
    f.child<QPushButton>("BitBtn37")->click();
    QCOMPARE(f.child<QLineEdit>("LabeledEdit23")->text(), expected);
    // The pull-down template runs after the dialog, cancelled or not.
    QVERIFY(form.Memo1->toPlainText().contains(QStringLiteral("ul li:hover a {background-color:") + expected));
    // The first picker opens on black although the field holds "#008000".
    QCOMPARE(f.dialogs.colourRequests.front(), QColor(Qt::black));

    // The dialog opens on the colour last accepted in it, not on the field's colour.
    f.dialogs.colourAnswers.push_back(std::nullopt);
    f.child<QPushButton>("BitBtn6")->click();
    // BitBtn6 opens the picker on the colour last accepted, or on black when the first run was
    // cancelled; cancelling it still runs a template that writes a black background.
    QCOMPARE(f.dialogs.colourRequests.back(), answer.value_or(QColor(Qt::black)));
    QVERIFY(form.Memo1->toPlainText().contains(QStringLiteral("\tbackground: #000000;")));
}

void TForm1Test::keyInLastPullDownColourOpensPicker()
{
    MainWindowFixture f;
    TForm1& form = f.open();
    QLineEdit* field = f.child<QLineEdit>("LabeledEdit29");
    // One colour answer is queued because a key pressed in this field is expected to open the
    // picker instead of being typed.
    f.dialogs.colourAnswers.push_back(QColor(1, 2, 3));
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A);
    // The picked colour (1, 2, 3) replaces the field's text as "#010203", and the letter typed is
    // not kept.
    QCOMPARE(field->text(), QStringLiteral("#010203"));
    QVERIFY(form.Memo1->toPlainText().contains(QStringLiteral("color:#010203;} /*Color subcells hovering mode*/")));
    QVERIFY(!f.dialogs.unscripted);
}

void TForm1Test::tempPageEqualsPagePane()
{
    MainWindowFixture f;
    TForm1& form = f.open();
    form.findChild<QAction*>(QStringLiteral("PullDownMenu1"))->trigger();
    // paneText turns the pane's "\n" line ends into "\r\n", so equality means the file on disk was
    // written with CRLF line ends.
    QCOMPARE(readFile(f.tempPage()), paneText(form.Memo3));
    QVERIFY(paneText(form.Memo3).endsWith(QStringLiteral("</body>\r\n</html>\r\n")));
    QVERIFY(paneText(form.Memo3).contains(QStringLiteral("<body>\r\n\r\n<div class=\"pd_menu_01 \"> \r\n")));
    form.findChild<QAction*>(QStringLiteral("ComboBoxMenu1"))->trigger();
    QCOMPARE(readFile(f.tempPage()), paneText(form.Memo3));
    QVERIFY(paneText(form.Memo3).contains(QStringLiteral("</select>\r\n\r\n</body>")));
    // The pull-down page had the same address, so wait for the combo-box page's own content.
    QVERIFY(webview::waitUntil([&] {
        const auto options = webview::runJavaScript(
            form.WebBrowser1->page(), QStringLiteral("document.querySelectorAll('select.cb_mnu_01 option').length"), 2000);
        // A single "Home" row is expected to give exactly one option in the combo-box page.
        return options && options->toInt() == 1;
    }));
}

void TForm1Test::unwritableTempPageIsReported()
{
    MainWindowFixture f;
    TForm1& form = f.open();
    // A folder where the page file should be makes the write fail even for root.
    QVERIFY(QDir(f.folder.path()).mkdir(QStringLiteral("temp.html")));
    form.findChild<QAction*>(QStringLiteral("VerticalMenu1"))->trigger();
    // Exactly one message is expected, an error titled with the window title that names the page
    // path and ends with a full stop.
    QCOMPARE(f.dialogs.messages.size(), std::size_t(1));
    QCOMPARE(f.dialogs.messages.front().title, QStringLiteral("Navwright"));
    QCOMPARE(f.dialogs.messages.front().kind, DialogService::MessageKind::Error);
    QVERIFY(f.dialogs.messages.front().text.startsWith(QStringLiteral("Cannot create file \"") + f.tempPage() + "\". "));
    QVERIFY(f.dialogs.messages.front().text.endsWith(QLatin1Char('.')));
    // The code pane is still filled although writing failed, while the preview stays on
    // about:blank because no page was written.
    QVERIFY(!form.Memo2->toPlainText().isEmpty());
    QCOMPARE(form.WebBrowser1->url(), QUrl(QStringLiteral("about:blank")));
}

NAVWRIGHT_GUI_TEST_MAIN(TForm1Test)
#include "TForm1Test.moc"
