// Structure files and code export in the running main window: Save and Open with their dialogs and the
// saved flag, saving from the close query, copy to the clipboard and the shared save dialog of the code
// panes, and what lands on disk when a save succeeds or fails.
#include "GuiTestMain.h"
#include "MainWindowFixture.h"

#include "generate/Templates.h"
#include "menu/ItemModel.h"
#include "menu/ui/ItemListModel.h"
#include "menu/ui/TForm2.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

#include <string>
#include <system_error>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/resource.h>
#endif

namespace {

// U+00A0 checks that non-ASCII text survives and is not turned into a plain space. In UTF-8 it is
// the bytes C2 A0 expected below.
const QString kNoBreakSpace = QString(QChar(0x00A0));

// One command of a sequence through a file dialog. `answer` is a name inside the test's folder (empty:
// the user cancels); `proposed` is what the name field must show when the dialog opens, with "{dir}"
// standing for the folder.
struct DialogStep
{
    QString command; // an object name: a button or a menu item
    QString answer;
    QString proposed;
    // The position of the filter the dialog must preselect, counted from 1. For the code dialogs,
    // 2 is CSS.
    int filterIndex = 1;
    // The default suffix the dialog must be given. A chosen name without an extension is written
    // with it, so "first" becomes first.nvw.
    QString suffix;
    QString written; // the file the step must write, empty when it writes none
    QString error;   // the reported message, "{path}" standing for the chosen path; empty for none
};

// The order matters because filterIndex counts positions in these lists.
const QStringList kStructureFilters = {QStringLiteral("Navwright Files (*.nvw)"),
                                       QStringLiteral("All Files (*)")};
const QStringList kCodeFilters = {QStringLiteral("HTML Files (*.html *.htm)"),
                                  QStringLiteral("CSS Files (*.css)"), QStringLiteral("All Files (*)")};

// Uses the standard library's text for the generic error code, so the expected messages match
// whatever the platform's library reports.
QString reason(std::errc error)
{
    return QString::fromStdString(std::make_error_code(error).message());
}

QString cannotCreate(std::errc error)
{
    // Gives the full message shape, Cannot create file "<path>". <reason>. The {path} placeholder
    // is replaced by the chosen path when the row is checked.
    return QStringLiteral("Cannot create file \"{path}\". ") + reason(error) + QLatin1Char('.');
}

QString cannotOpen(std::errc error)
{
    return QStringLiteral("Cannot open file \"{path}\". ") + reason(error) + QLatin1Char('.');
}

// A file that cannot be read gives a marker text. A missing file therefore never equals an
// expected content, not even an empty one.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("<unreadable>");
    return file.readAll();
}

// Truncate makes sure no tail of an earlier, longer file is left behind. A short write returns
// false.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Copies the bytes unchanged, without decoding, so the generated script can be compared byte for
// byte.
QByteArray utf8(const std::string& text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// Only error messages with the application's title are kept as they are. Anything else gets a
// prefix, so it fails the comparison and still shows its text.
QStringList errorTexts(const ScriptedDialogs& dialogs)
{
    QStringList texts;
    for (const auto& message : dialogs.messages) {
        if (message.kind == DialogService::MessageKind::Error && message.title == QLatin1String("Navwright"))
            texts << message.text;
        else
            texts << QStringLiteral("<not an error report> ") + message.text;
    }
    return texts;
}

// Runs a command as the user does: clicks its button or picks its menu item.
void runCommand(const MainWindowFixture& f, const QString& name)
{
    // Menu items are actions, so a name is looked up as an action first and as a button only after
    // that.
    if (auto* action = f.form->findChild<QAction*>(name)) {
        action->trigger();
        return;
    }
    f.child<QPushButton>(qPrintable(name))->click();
}

void acceptEditorWith(ScriptedDialogs& dialogs, const QString& caption, const QString& link)
{
    // The callback runs on a dialog the scripted service shows. The cast is unchecked, so the next
    // dialog shown must be the item editor.
    dialogs.dialogActions.push_back([caption, link](QDialog& dialog) {
        auto* editor = static_cast<TForm2*>(&dialog);
        editor->LabeledEdit1->setText(caption);
        editor->LabeledEdit2->setText(link);
        QTest::mouseClick(editor->BitBtn5, Qt::LeftButton);
    });
}

// The start structure with one more item, added through the item editor so the structure is unsaved.
menu::ItemList editStructure(MainWindowFixture& f)
{
    // The editor callback must be queued before the click that opens the editor.
    acceptEditorWith(f.dialogs, QStringLiteral("About"), QStringLiteral("about.html"));
    f.form->BitBtn1->click();
    // The start structure plus the new item, in list order. The same items are written out as
    // kEditedBytes.
    return {{"Home", "/", "menu"}, {"About", "about.html", "menu"}};
}

// A structure file holds three lines per item, each ending in CR LF: caption, link and kind. In
// kStoredBytes the second item's empty link is an empty line, which kStoredItems reads back as "".
const QByteArray kEditedBytes = QByteArrayLiteral("Home\r\n/\r\nmenu\r\nAbout\r\nabout.html\r\nmenu\r\n");
const QByteArray kStoredBytes = QByteArrayLiteral("One\r\none.html\r\nmenu\r\nTwo\r\n\r\nsubmenu\r\n");
const menu::ItemList kStoredItems = {{"One", "one.html", "menu"}, {"Two", "", "submenu"}};

int selectedRow(const TForm1& form)
{
    const QModelIndexList selected = form.ListBox1->selectionModel()->selectedIndexes();
    // -1 stands for no selection.
    return selected.isEmpty() ? -1 : selected.front().row();
}

bool wholeTextSelected(QPlainTextEdit* pane)
{
    const QTextCursor cursor = pane->textCursor();
    // characterCount includes the final paragraph separator, hence the -1. An empty pane gives 0
    // to 0, which counts as selected.
    return cursor.selectionStart() == 0 && cursor.selectionEnd() == pane->document()->characterCount() - 1;
}

// Every line break is CR LF and the text ends with one.
bool endsEveryLineWithCrLf(const QByteArray& bytes)
{
    // For example "a\r\nb\n" passes this end check but fails at its last LF, which has no CR
    // before it.
    if (!bytes.endsWith("\r\n"))
        return false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))
            return false;
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r'))
            return false;
    }
    return true;
}

// Makes the process's writes fail once a file grows past `bytes`, as a full disk would.
#ifdef Q_OS_LINUX
class FileSizeLimit
{
public:
    // Needs POSIX RLIMIT_FSIZE. With SIGXFSZ ignored, a write past the limit fails with EFBIG,
    // which is std::errc::file_too_large, instead of ending the process.
    explicit FileSizeLimit(rlim_t bytes)
    {
        // The old limits and handler are kept so the destructor can restore them.
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        // Only the soft limit is lowered. The hard limit stays, so the old soft limit can be set
        // again.
        limit.rlim_cur = bytes;
        // Tests must check active(), because without the limit the write would not fail.
        m_active = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    // Copying is disabled so the limits and the handler are restored exactly once.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool active() const { return m_active; }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
    bool m_active = false;
};
#endif

} // namespace

// QtTest data columns and QFETCH need the custom types registered as metatypes.
Q_DECLARE_METATYPE(DialogStep)
Q_DECLARE_METATYPE(menu::ItemList)

class FilesAndExportTest : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs each slot once per row of its _data slot, and slots without one run once.
    void savedFlagAfterEachPath();
    void savedFlagAfterEachPath_data();
    void saveFromCloseQuery();
    void saveFromCloseQuery_data();
    void openThenCloseAsksNothing();
    void structureDialogsRememberTheirOwnLastName();
    void structureDialogsRememberTheirOwnLastName_data();
    void exportDialogAcrossSavesAndCancels();
    void exportDialogAcrossSavesAndCancels_data();
    void exportReplacesWholeFile();
    void exportReplacesWholeFile_data();
    void failedExportKeepsOldFile();
    void failedExportKeepsOldFile_data();
    void copyPutsPaneOnClipboard();
    void copyPutsPaneOnClipboard_data();
    void hoverFileIsSavedAsShipped();
    void generatedCodeIsSavedByteForByte();
    void millionItemStructureOpensAndSaves();
};

void FilesAndExportTest::savedFlagAfterEachPath_data()
{
    QTest::addColumn<QString>("command"); // BitBtn45 Save, BitBtn46 Open
    QTest::addColumn<bool>("edited");     // an item was added first, so the structure is unsaved
    QTest::addColumn<QString>("answer");  // empty: the dialog is cancelled
    QTest::addColumn<bool>("savedAfter");
    QTest::addColumn<QString>("modelAfter"); // start, edited, stored or empty
    QTest::addColumn<QString>("error");

    const QString save = QStringLiteral("BitBtn45");
    const QString open = QStringLiteral("BitBtn46");
    // The answer "saved" has no extension, so the file is written as saved.nvw.
    QTest::newRow("nominal: save written") << save << true << "saved" << true << "edited" << QString();
    QTest::newRow("edge: save cancelled keeps unsaved")
        << save << true << "" << false << "edited" << QString();
    QTest::newRow("edge: save cancelled keeps saved") << save << false << "" << true << "start" << QString();
    // taken.dir is a folder, so the save fails with is_a_directory and the structure stays
    // unsaved.
    QTest::newRow("error: save failed keeps unsaved")
        << save << true << "taken.dir" << false << "edited" << cannotCreate(std::errc::is_a_directory);
    QTest::newRow("nominal: open loaded") << open << true << "stored.nvw" << true << "stored" << QString();
    // An empty file opens as an empty list and counts as saved.
    QTest::newRow("edge: open of an empty file")
        << open << true << "empty.nvw" << true << "empty" << QString();
    QTest::newRow("edge: open cancelled keeps unsaved")
        << open << true << "" << false << "edited" << QString();
    // A failed open changes neither the list nor the flag, whichever state the flag was in.
    QTest::newRow("error: open of a missing file") << open << true << "nothere.nvw" << false << "edited"
                                                   << cannotOpen(std::errc::no_such_file_or_directory);
    QTest::newRow("error: open of a missing file keeps saved")
        << open << false << "nothere.nvw" << true << "start"
        << cannotOpen(std::errc::no_such_file_or_directory);
    // Opening a folder fails with is_a_directory.
    QTest::newRow("error: open of an unreadable file")
        << open << true << "taken.dir" << false << "edited" << cannotOpen(std::errc::is_a_directory);
}

void FilesAndExportTest::savedFlagAfterEachPath()
{
    QFETCH(QString, command);
    QFETCH(bool, edited);
    QFETCH(QString, answer);
    QFETCH(bool, savedAfter);
    QFETCH(QString, modelAfter);
    QFETCH(QString, error);

    // Each row gets a new fixture, so no dialog memory or flag carries over from an earlier row.
    MainWindowFixture f;
    TForm1& form = f.open();
    const QDir dir(f.folder.path());
    QVERIFY(writeBytes(dir.filePath("stored.nvw"), kStoredBytes));
    QVERIFY(writeBytes(dir.filePath("empty.nvw"), {}));
    // taken.dir is given a subfolder. The check at the end then shows that a failed save neither
    // removed nor replaced the folder.
    QVERIFY(dir.mkpath(QStringLiteral("taken.dir/inside")));

    const menu::ItemList start = menu::startStructure();
    const menu::ItemList before = edited ? editStructure(f) : start;
    // The edit must leave the structure unsaved, which is the precondition for the rows with
    // edited set.
    QCOMPARE(form.StructureSaved, !edited);
    // Kept so a later check can show that loading a file leaves the editor's fields alone.
    const QString editorCaption = form.Form2->LabeledEdit1->text();

    const QString chosen = answer.isEmpty() ? QString() : dir.filePath(answer);
    // std::nullopt scripts a cancelled dialog.
    if (command == QLatin1String("BitBtn45"))
        f.dialogs.saveAnswers.push_back(answer.isEmpty() ? std::nullopt : std::optional(chosen));
    else
        f.dialogs.openAnswers.push_back(answer.isEmpty() ? std::nullopt : std::optional(chosen));
    runCommand(f, command);

    QCOMPARE(form.StructureSaved, savedAfter);
    // "edited" falls through to before, which is the start structure when no edit was made.
    const menu::ItemList expected = modelAfter == QLatin1String("stored")  ? kStoredItems
                                    : modelAfter == QLatin1String("empty") ? menu::ItemList{}
                                    : modelAfter == QLatin1String("start") ? start
                                                                           : before;
    QVERIFY(form.items() == expected);
    QCOMPARE(form.itemModel()->rowCount(), static_cast<int>(expected.size()));
    QCOMPARE(errorTexts(f.dialogs),
             error.isEmpty() ? QStringList() : QStringList{QString(error).replace("{path}", chosen)});
    // The wait cursor must be gone again on every path, the failing ones included.
    QVERIFY(!QGuiApplication::overrideCursor());
    QVERIFY(!f.dialogs.unscripted);

    // Only the row with a successful save writes a file. The start structure alone would be
    // "Home\r\n/\r\nmenu\r\n".
    if (command == QLatin1String("BitBtn45") && savedAfter && !answer.isEmpty())
        QCOMPARE(readBytes(dir.filePath("saved.nvw")),
                 edited ? kEditedBytes : QByteArray("Home\r\n/\r\nmenu\r\n"));
    if (command == QLatin1String("BitBtn46") && savedAfter && !answer.isEmpty() && error.isEmpty()) {
        // A load selects nothing and leaves the editor's fields as they were.
        QCOMPARE(selectedRow(form), -1);
        QVERIFY(!form.BitBtn2->isVisible());
        QVERIFY(!form.BitBtn5->isVisible());
        QCOMPARE(form.Form2->LabeledEdit1->text(), editorCaption);
    }
    QVERIFY(QDir(dir.filePath("taken.dir/inside")).exists());
}

void FilesAndExportTest::saveFromCloseQuery_data()
{
    QTest::addColumn<QString>("answer"); // of the save dialog; empty: cancelled
    QTest::addColumn<bool>("savedAfter");
    QTest::addColumn<QString>("error");

    // "closing" has no extension, so the save must write closing.nvw.
    QTest::newRow("nominal: Yes saves and the window stays open") << "closing" << true << QString();
    QTest::newRow("edge: Yes then a cancelled dialog") << "" << false << QString();
    QTest::newRow("error: Yes then a failed write")
        << "taken.dir" << false << cannotCreate(std::errc::is_a_directory);
}

void FilesAndExportTest::saveFromCloseQuery()
{
    QFETCH(QString, answer);
    QFETCH(bool, savedAfter);
    QFETCH(QString, error);

    MainWindowFixture f;
    TForm1& form = f.open();
    const QDir dir(f.folder.path());
    QVERIFY(dir.mkdir(QStringLiteral("taken.dir")));
    editStructure(f);

    const QString chosen = answer.isEmpty() ? QString() : dir.filePath(answer);
    // Answers the close query's question with Yes, then scripts the save dialog it leads to.
    f.dialogs.yesNoAnswers.push_back(true);
    f.dialogs.saveAnswers.push_back(answer.isEmpty() ? std::nullopt : std::optional(chosen));
    form.BitBtn20Click();

    // The window stays open after the close query, whether or not the save succeeded.
    QVERIFY(form.isVisible());
    QCOMPARE(form.StructureSaved, savedAfter);
    // The close query uses the same structure save dialog as the Save command: one request, with
    // the structure filters and the nvw suffix.
    QCOMPARE(f.dialogs.saveRequests.size(), std::size_t(1));
    QCOMPARE(f.dialogs.saveRequests.front().filters, kStructureFilters);
    QCOMPARE(f.dialogs.saveRequests.front().defaultSuffix, QStringLiteral("nvw"));
    QCOMPARE(errorTexts(f.dialogs),
             error.isEmpty() ? QStringList() : QStringList{QString(error).replace("{path}", chosen)});
    if (savedAfter)
        QCOMPARE(readBytes(dir.filePath("closing.nvw")), kEditedBytes);
    else
        QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList());

    // The second request closes quietly after a save and asks again otherwise.
    if (!savedAfter)
        f.dialogs.yesNoAnswers.push_back(false);
    // After a successful save the close asks nothing. Otherwise it asks again, and the No queued
    // above lets the window close.
    form.close();
    QVERIFY(!form.isVisible());
    // One question from the close query, plus one more when the save did not happen.
    QCOMPARE(f.dialogs.questions.size(), std::size_t(savedAfter ? 1 : 2));
    QVERIFY(!f.dialogs.unscripted);
}

void FilesAndExportTest::openThenCloseAsksNothing()
{
    MainWindowFixture f;
    TForm1& form = f.open();
    const QString stored = QDir(f.folder.path()).filePath("stored.nvw");
    // The file is written before the edit, so the open below replaces an unsaved structure.
    QVERIFY(writeBytes(stored, kStoredBytes));
    editStructure(f);
    QVERIFY(!form.StructureSaved);

    f.dialogs.openAnswers.push_back(stored);
    form.findChild<QAction*>(QStringLiteral("LoadMenuStructure1"))->trigger();
    QVERIFY(form.items() == kStoredItems);
    form.close();
    QVERIFY(!form.isVisible());
    // A successful open counts as saved, so closing asks no question even though an edit was made
    // before it.
    QVERIFY(f.dialogs.questions.empty());
    QVERIFY(!f.dialogs.unscripted);
}

void FilesAndExportTest::structureDialogsRememberTheirOwnLastName_data()
{
    QTest::addColumn<QList<DialogStep>>("steps");

    const QString save = QStringLiteral("BitBtn45");
    const QString saveItem = QStringLiteral("SaveMenuStructure1");
    const QString open = QStringLiteral("BitBtn46");
    const QString openItem = QStringLiteral("LoadMenuStructure1");
    const QString nvw = QStringLiteral("nvw");
    const QString missing = cannotOpen(std::errc::no_such_file_or_directory);
    const QString folder = cannotCreate(std::errc::is_a_directory);

    // The Save button and the Save menu item share one remembered name, and Open and its menu item
    // share another. After saving "first", the next open still proposes "". After opening
    // first.nvw, the open menu item proposes {dir}/first.nvw.
    QTest::newRow("nominal: each dialog opens on the name last chosen in it") << QList<DialogStep>{
        {save, "first", "", 1, nvw, "first.nvw", ""},
        {open, "first.nvw", "", 1, nvw, "", ""},
        {saveItem, "second.nvw", "{dir}/first.nvw", 1, nvw, "second.nvw", ""},
        {openItem, "second.nvw", "{dir}/first.nvw", 1, nvw, "", ""},
        {save, "", "{dir}/second.nvw", 1, nvw, "", ""},
        {open, "", "{dir}/second.nvw", 1, nvw, "", ""},
    };
    // Cancelled dialogs store no name. The open dialog was never answered, so it keeps proposing
    // "".
    QTest::newRow("edge: a cancelled dialog keeps its last name") << QList<DialogStep>{
        {save, "", "", 1, nvw, "", ""},
        {open, "", "", 1, nvw, "", ""},
        {save, "kept", "", 1, nvw, "kept.nvw", ""},
        {save, "", "{dir}/kept.nvw", 1, nvw, "", ""},
        {saveItem, "", "{dir}/kept.nvw", 1, nvw, "", ""},
        {open, "", "", 1, nvw, "", ""},
    };
    // A name that has its own extension is written unchanged, without .nvw added.
    QTest::newRow("edge: a typed name with its own extension keeps it") << QList<DialogStep>{
        {save, "menu.txt", "", 1, nvw, "menu.txt", ""},
        {open, "menu.txt", "", 1, nvw, "", ""},
        {save, "", "{dir}/menu.txt", 1, nvw, "", ""},
    };
    // The chosen name is remembered even when the save or the open then fails.
    QTest::newRow("error: a failed save or open still remembers the chosen name") << QList<DialogStep>{
        {save, "taken.dir", "", 1, nvw, "", folder},
        {open, "nothere.nvw", "", 1, nvw, "", missing},
        {save, "", "{dir}/taken.dir", 1, nvw, "", ""},
        {open, "", "{dir}/nothere.nvw", 1, nvw, "", ""},
    };
}

void FilesAndExportTest::structureDialogsRememberTheirOwnLastName()
{
    QFETCH(QList<DialogStep>, steps);

    MainWindowFixture f;
    f.open();
    const QDir dir(f.folder.path());
    QVERIFY(dir.mkdir(QStringLiteral("taken.dir")));

    for (const DialogStep& step : steps) {
        // Save commands are the Save button and the menu items whose names start with "Save".
        // Every other command opens the open dialog.
        const bool saving =
            step.command == QLatin1String("BitBtn45") || step.command.startsWith(QLatin1String("Save"));
        const QString chosen = step.answer.isEmpty() ? QString() : dir.filePath(step.answer);
        // Counted before the command, so exactly one new message can be required when the step
        // expects an error.
        const std::size_t messages = f.dialogs.messages.size();
        auto& answers = saving ? f.dialogs.saveAnswers : f.dialogs.openAnswers;
        answers.push_back(step.answer.isEmpty() ? std::nullopt : std::optional(chosen));
        const auto& requests = saving ? f.dialogs.saveRequests : f.dialogs.openRequests;
        // Each step must open exactly one dialog, which the size check after the command confirms.
        const std::size_t asked = requests.size();

        runCommand(f, step.command);

        // A label of command and answer, used in failure messages to name the failing step.
        const QByteArray where = (step.command + QLatin1Char(' ') + step.answer).toUtf8();
        QVERIFY2(requests.size() == asked + 1, where.constData());
        const DialogService::FileRequest& request = requests.back();
        QCOMPARE(request.fileName, QString(step.proposed).replace("{dir}", dir.path()));
        QCOMPARE(request.filters, kStructureFilters);
        QCOMPARE(request.filterIndex, step.filterIndex);
        QCOMPARE(request.defaultSuffix, step.suffix);
        // Only save dialogs ask before overwriting.
        QCOMPARE(request.confirmOverwrite, saving);
        if (!step.written.isEmpty())
            QVERIFY2(QFile::exists(dir.filePath(step.written)), where.constData());
        if (step.error.isEmpty()) {
            QCOMPARE(f.dialogs.messages.size(), messages);
        } else {
            QCOMPARE(f.dialogs.messages.size(), messages + 1);
            QCOMPARE(f.dialogs.messages.back().text, QString(step.error).replace("{path}", chosen));
        }
    }
    QVERIFY(!f.dialogs.unscripted);
}

void FilesAndExportTest::exportDialogAcrossSavesAndCancels_data()
{
    QTest::addColumn<QList<DialogStep>>("steps");

    const QString head = QStringLiteral("BitBtn14");
    const QString body = QStringLiteral("BitBtn15");
    const QString page = QStringLiteral("BitBtn18");
    const QString hover = QStringLiteral("BitBtn50");
    const QString css = QStringLiteral("css");
    const QString html = QStringLiteral("html");
    const QString htc = QStringLiteral("htc");
    const QString hoverName = QStringLiteral("csshover2.htc");

    // The code panes share one remembered path. After the head code is saved as head.css, the
    // body's dialog proposes {dir}/head.css but preselects HTML and uses the html suffix.
    QTest::newRow("nominal: each pane proposes its entry and adds its extension") << QList<DialogStep>{
        {head, "head", "", 2, css, "head.css", ""},
        {body, "body", "{dir}/head.css", 1, html, "body.html", ""},
        {page, "page", "{dir}/body.html", 1, html, "page.html", ""},
    };
    // The hover file's dialog always proposes its preset bare name and uses the htc suffix.
    QTest::newRow("nominal: the hover file keeps its preset name") << QList<DialogStep>{
        {hover, hoverName, hoverName, 1, htc, hoverName, ""},
    };
    // A saved hover file leaves its full path as the shared name for the code panes.
    QTest::newRow("edge: after a hover save a code pane proposes its full path") << QList<DialogStep>{
        {hover, hoverName, hoverName, 1, htc, hoverName, ""},
        {head, "", "{dir}/csshover2.htc", 2, css, "", ""},
        {body, "", "{dir}/csshover2.htc", 1, html, "", ""},
    };
    // Even a cancelled hover save replaces the shared name with the bare preset, so the page then
    // proposes csshover2.htc in place of first.css.
    QTest::newRow("edge: after a cancelled hover save a code pane proposes the bare name")
        << QList<DialogStep>{
               {head, "first", "", 2, css, "first.css", ""},
               {hover, "", hoverName, 1, htc, "", ""},
               {page, "", hoverName, 1, html, "", ""},
           };
    // A cancel leaves the shared name as it was for all three panes.
    QTest::newRow("edge: a cancelled code save proposes the same name again") << QList<DialogStep>{
        {body, "kept", "", 1, html, "kept.html", ""},
        {head, "", "{dir}/kept.html", 2, css, "", ""},
        {page, "", "{dir}/kept.html", 1, html, "", ""},
        {body, "", "{dir}/kept.html", 1, html, "", ""},
    };
    QTest::newRow("edge: the hover save presets its name over any earlier one") << QList<DialogStep>{
        {page, "page", "", 1, html, "page.html", ""},
        {hover, "", hoverName, 1, htc, "", ""},
        {hover, "copy.htc", hoverName, 1, htc, "copy.htc", ""},
        {hover, "", hoverName, 1, htc, "", ""},
    };
    // The selected filter does not force an extension: style.txt stays style.txt.
    QTest::newRow("edge: a name with its own extension keeps it") << QList<DialogStep>{
        {head, "style.txt", "", 2, css, "style.txt", ""},
        {body, "menu.htm", "{dir}/style.txt", 1, html, "menu.htm", ""},
    };
    // After a failed save the chosen path stays the shared name, while the hover file still
    // proposes its preset.
    QTest::newRow("error: a failed save leaves the chosen path in the field") << QList<DialogStep>{
        {body, "taken.dir", "", 1, html, "", cannotCreate(std::errc::is_a_directory)},
        {head, "", "{dir}/taken.dir", 2, css, "", ""},
        {hover, "", hoverName, 1, htc, "", ""},
    };
}

void FilesAndExportTest::exportDialogAcrossSavesAndCancels()
{
    QFETCH(QList<DialogStep>, steps);

    MainWindowFixture f;
    TForm1& form = f.open();
    // Saves go into an "out" subfolder. The mkpath call creates it along with taken.dir.
    const QDir dir(QDir(f.folder.path()).filePath(QStringLiteral("out")));
    QVERIFY(dir.mkpath(QStringLiteral("taken.dir")));
    // The panes hold LF line ends, and the expected file bytes use CR LF, so a save converts every
    // line end.
    form.Memo1->setPlainText(QStringLiteral("head\n"));
    form.Memo2->setPlainText(QStringLiteral("body\n"));
    form.Memo3->setPlainText(QStringLiteral("page\n"));
    const QHash<QString, QByteArray> paneBytes = {
        {QStringLiteral("BitBtn14"), "head\r\n"},
        {QStringLiteral("BitBtn15"), "body\r\n"},
        {QStringLiteral("BitBtn18"), "page\r\n"},
        {QStringLiteral("BitBtn50"), utf8(generate::hoverScript())},
    };

    QStringList written;
    for (const DialogStep& step : steps) {
        const QString chosen = step.answer.isEmpty() ? QString() : dir.filePath(step.answer);
        const std::size_t messages = f.dialogs.messages.size();
        f.dialogs.saveAnswers.push_back(step.answer.isEmpty() ? std::nullopt : std::optional(chosen));
        runCommand(f, step.command);

        const QByteArray where = (step.command + QLatin1Char(' ') + step.answer).toUtf8();
        QVERIFY2(!f.dialogs.saveRequests.empty(), where.constData());
        const DialogService::FileRequest& request = f.dialogs.saveRequests.back();
        QCOMPARE(request.fileName, QString(step.proposed).replace("{dir}", dir.path()));
        QCOMPARE(request.filters, kCodeFilters);
        QCOMPARE(request.filterIndex, step.filterIndex);
        QCOMPARE(request.defaultSuffix, step.suffix);
        QVERIFY(request.confirmOverwrite);
        if (!step.written.isEmpty()) {
            written << step.written;
            // Every accepted save must write exactly the pane's bytes.
            QCOMPARE(readBytes(dir.filePath(step.written)), paneBytes.value(step.command));
        }
        if (step.error.isEmpty()) {
            QCOMPARE(f.dialogs.messages.size(), messages);
        } else {
            QCOMPARE(f.dialogs.messages.size(), messages + 1);
            QCOMPARE(f.dialogs.messages.back().text, QString(step.error).replace("{path}", chosen));
        }
        // Nothing but the files the accepted saves named, and no leftovers of a save in progress.
        QStringList expected = written;
        expected.sort();
        // Listed by name and with hidden files included, so a leftover temporary file would show.
        // taken.dir is a folder and not listed.
        QCOMPARE(dir.entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
    }
    // Every step, cancelled or failed, opened exactly one save dialog.
    QCOMPARE(f.dialogs.saveRequests.size(), std::size_t(steps.size()));
    QVERIFY(!f.dialogs.unscripted);
}

void FilesAndExportTest::exportReplacesWholeFile_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("pane");
    QTest::addColumn<QString>("text");       // the pane's text
    QTest::addColumn<QByteArray>("oldFile"); // empty: no file there before
    QTest::addColumn<QByteArray>("expected");

    // The old file is far longer than any new text, so any of its bytes left after the new text
    // would show.
    const QByteArray longer = QByteArray(5000, 'x') + "\r\nold tail\r\n";
    QTest::newRow("nominal: head code over a longer file") << "BitBtn14"
                                                           << "Memo1"
                                                           << ".a {}\n"
                                                           << longer << QByteArray(".a {}\r\n");
    QTest::newRow("nominal: body code over a longer file") << "BitBtn15"
                                                           << "Memo2"
                                                           << "<ul>\n</ul>\n"
                                                           << longer << QByteArray("<ul>\r\n</ul>\r\n");
    QTest::newRow("nominal: page over a longer file") << "BitBtn18"
                                                      << "Memo3"
                                                      << "<html>\n</html>\n"
                                                      << longer << QByteArray("<html>\r\n</html>\r\n");
    // No file exists before this save, so the file must still be created, with 0 bytes.
    QTest::newRow("edge: empty pane saves 0 bytes") << "BitBtn14"
                                                    << "Memo1"
                                                    << "" << QByteArray() << QByteArray();
    QTest::newRow("edge: empty pane over a longer file leaves 0 bytes") << "BitBtn18"
                                                                        << "Memo3"
                                                                        << "" << longer << QByteArray();
    // A last line without a line break is written without one, so no CR LF is added at the end.
    QTest::newRow("edge: last line without a break gets none") << "BitBtn15"
                                                               << "Memo2"
                                                               << "a\nb" << longer << QByteArray("a\r\nb");
    // Ü and the no-break space must be written as their UTF-8 bytes.
    QTest::newRow("edge: non-ASCII and no-break space kept")
        << "BitBtn15"
        << "Memo2" << QStringLiteral("Über") + kNoBreakSpace + "uns\n"
        << longer
        << QByteArray("\xC3\x9C"
                      "ber\xC2\xA0uns\r\n");
}

void FilesAndExportTest::exportReplacesWholeFile()
{
    QFETCH(QString, button);
    QFETCH(QString, pane);
    QFETCH(QString, text);
    QFETCH(QByteArray, oldFile);
    QFETCH(QByteArray, expected);

    MainWindowFixture f;
    f.open();
    const QString target = QDir(f.folder.path()).filePath(QStringLiteral("target.out"));
    // An empty oldFile means no file is put at the target beforehand.
    if (!oldFile.isEmpty())
        QVERIFY(writeBytes(target, oldFile));
    f.child<QPlainTextEdit>(qPrintable(pane))->setPlainText(text);

    f.dialogs.saveAnswers.push_back(target);
    runCommand(f, button);

    // Checked separately, because readBytes of a missing file gives the marker and not empty
    // bytes.
    QVERIFY(QFile::exists(target));
    QCOMPARE(readBytes(target), expected);
    QVERIFY(f.dialogs.messages.empty());
    QVERIFY(!f.dialogs.unscripted);
}

void FilesAndExportTest::failedExportKeepsOldFile_data()
{
    // When set, the chosen path is a folder. Otherwise the write fails part way, as on a full
    // disk.
    QTest::addColumn<bool>("targetIsFolder"); // otherwise the write fails part way, as on a full disk
    QTest::addColumn<QString>("error");

    QTest::newRow("error: the chosen path is a folder") << true << cannotCreate(std::errc::is_a_directory);
    // EFBIG from the file size limit is reported as file_too_large.
    QTest::newRow("error: the write fails part way") << false << cannotCreate(std::errc::file_too_large);
}

void FilesAndExportTest::failedExportKeepsOldFile()
{
    QFETCH(bool, targetIsFolder);
    QFETCH(QString, error);

    MainWindowFixture f;
    TForm1& form = f.open();
    const QDir dir(QDir(f.folder.path()).filePath(QStringLiteral("out")));
    QVERIFY(dir.mkpath(QStringLiteral(".")));
    const QByteArray oldBytes = "old text\r\n";
    const QString target = dir.filePath(QStringLiteral("body.html"));
    // When the target is a folder, the old file sits inside it as kept.html. Otherwise the old
    // file is the target itself.
    const QString oldFile = targetIsFolder ? target + QStringLiteral("/kept.html") : target;
    QVERIFY(dir.mkpath(targetIsFolder ? QStringLiteral("body.html") : QStringLiteral(".")));
    QVERIFY(writeBytes(oldFile, oldBytes));
    // 100001 characters, far beyond the 1024-byte limit set below, so the write fails part way.
    const QString paneText = QString(100000, QLatin1Char('n')) + QLatin1Char('\n');
    form.Memo2->setPlainText(paneText);

    f.dialogs.saveAnswers.push_back(target);
    if (targetIsFolder) {
        runCommand(f, QStringLiteral("BitBtn15"));
    } else {
#ifdef Q_OS_LINUX
        // The limit lasts only to the end of this block, so the checks below, and whatever the
        // test framework writes, are not limited.
        FileSizeLimit limit(1024);
        QVERIFY(limit.active());
        runCommand(f, QStringLiteral("BitBtn15"));
#else
        // The row is skipped on other platforms, which have no limit to set up here.
        QSKIP("needs a way to make writes fail part way");
#endif
    }

    QCOMPARE(errorTexts(f.dialogs), QStringList{QString(error).replace("{path}", target)});
    // The old bytes are still there, so the failed save did not cut the target short before
    // writing.
    QCOMPARE(readBytes(oldFile), oldBytes);
    QCOMPARE(form.Memo2->toPlainText(), paneText);
    const QStringList left = QDir(QFileInfo(oldFile).path()).entryList(QDir::Files | QDir::Hidden);
    // Only the old file is left next to the target, with no temporary file beside it.
    QCOMPARE(left, QStringList{QFileInfo(oldFile).fileName()});
    QVERIFY(!f.dialogs.unscripted);
}

void FilesAndExportTest::copyPutsPaneOnClipboard_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("pane");
    QTest::addColumn<QString>("text");  // set as a generator would
    QTest::addColumn<QString>("typed"); // then typed at the end by the user
    QTest::addColumn<QString>("clipboard");

    // Text goes to the clipboard with LF line ends, unlike files, which get CR LF.
    QTest::newRow("nominal: head code") << "BitBtn13"
                                        << "Memo1"
                                        << ".a {\n\tcolor: red;\n}\n"
                                        << ""
                                        << ".a {\n\tcolor: red;\n}\n";
    QTest::newRow("nominal: body code with typed text") << "BitBtn16"
                                                        << "Memo2"
                                                        << "<ul>\n</ul>\n"
                                                        << "<p>x</p>"
                                                        << "<ul>\n</ul>\n<p>x</p>";
    QTest::newRow("nominal: page with typed text") << "BitBtn17"
                                                   << "Memo3"
                                                   << "<html>\n</html>\n"
                                                   << "<!-- end -->"
                                                   << "<html>\n</html>\n<!-- end -->";
    QTest::newRow("edge: no-break space and non-ASCII copied as they are")
        << "BitBtn16"
        << "Memo2" << QStringLiteral("<a>Über") + kNoBreakSpace + "uns</a>\n"
        << "" << QStringLiteral("<a>Über") + kNoBreakSpace + "uns</a>\n";
    // An empty pane puts nothing on the clipboard, so the text seeded beforehand is still there.
    QTest::newRow("edge: empty pane leaves the clipboard as it was") << "BitBtn13"
                                                                     << "Memo1"
                                                                     << ""
                                                                     << ""
                                                                     << "held before";
}

void FilesAndExportTest::copyPutsPaneOnClipboard()
{
    QFETCH(QString, button);
    QFETCH(QString, pane);
    QFETCH(QString, text);
    QFETCH(QString, typed);
    QFETCH(QString, clipboard);

    MainWindowFixture f;
    TForm1& form = f.open();
    {
        // Straight to the code tab, without the tab dispatch and its preview page.
        const QSignalBlocker block(form.PageControl1);
        form.PageControl1->setCurrentIndex(5);
    }
    auto* memo = f.child<QPlainTextEdit>(qPrintable(pane));
    // Selects the inner tab whose page holds the pane, so the pane is on screen when keys are
    // typed into it.
    for (int page = 0; page < form.PageControl3->count(); ++page) {
        if (form.PageControl3->widget(page)->isAncestorOf(memo))
            form.PageControl3->setCurrentIndex(page);
    }
    memo->setPlainText(text);
    if (!typed.isEmpty()) {
        memo->setFocus();
        // Typed text goes after the generated text, so the clipboard must hold both in that order.
        memo->moveCursor(QTextCursor::End);
        QTest::keyClicks(memo, typed);
    }
    // Seeded with a known text, so a copy that changes nothing can be detected.
    QGuiApplication::clipboard()->setText(QStringLiteral("held before"));

    runCommand(f, button);

    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    // After a copy the whole text is selected. For an empty pane this holds with an empty
    // selection.
    QVERIFY(wholeTextSelected(memo));
    // A selection exists exactly when the pane holds text.
    QCOMPARE(memo->textCursor().hasSelection(), !memo->document()->isEmpty());
    QVERIFY(f.dialogs.messages.empty());
}

void FilesAndExportTest::hoverFileIsSavedAsShipped()
{
    MainWindowFixture f;
    TForm1& form = f.open();
    // The hover pane is read-only: typing into it changes nothing.
    form.Memo4->setFocus();
    // The typed keys must not reach the saved file, which still has to equal the shipped script.
    QTest::keyClicks(form.Memo4, QStringLiteral("typed"));
    const QString target = QDir(f.folder.path()).filePath(QStringLiteral("csshover2.htc"));
    f.dialogs.saveAnswers.push_back(target);

    runCommand(f, QStringLiteral("BitBtn50"));

    const QByteArray bytes = readBytes(target);
    QCOMPARE(bytes, utf8(generate::hoverScript()));
    // Pins the number of line breaks in the shipped script.
    QCOMPARE(bytes.count("\r\n"), 121);
    QVERIFY(endsEveryLineWithCrLf(bytes));
    QVERIFY(f.dialogs.messages.empty());
}

void FilesAndExportTest::generatedCodeIsSavedByteForByte()
{
    MainWindowFixture f;
    TForm1& form = f.open();
    // The caption mixes a non-ASCII letter and a no-break space, to follow non-ASCII text through
    // generation and saving.
    const QString caption = QStringLiteral("Über") + kNoBreakSpace + QStringLiteral("uns");
    acceptEditorWith(f.dialogs, caption, QStringLiteral("about.html"));
    form.BitBtn1->click();
    // The generator fills the panes and writes the page beside them; the preview is not waited for.
    form.RebuildSimpleVerticalMenu();
    const QDir dir(f.folder.path());
    // Queued in the order of the three commands below, which take them one after another.
    for (const char* name : {"head.css", "body.html", "page.html"})
        f.dialogs.saveAnswers.push_back(dir.filePath(QString::fromLatin1(name)));

    runCommand(f, QStringLiteral("BitBtn14"));
    runCommand(f, QStringLiteral("BitBtn15"));
    runCommand(f, QStringLiteral("BitBtn18"));

    const QByteArray captionBytes = "\xC3\x9C"
                                    "ber\xC2\xA0uns";
    const QByteArray page = readBytes(dir.filePath("page.html"));
    // The saved page must equal the page file the fixture names.
    QCOMPARE(page, readBytes(f.tempPage()));
    QVERIFY(page.contains(captionBytes));
    QVERIFY(readBytes(dir.filePath("body.html")).contains(captionBytes));
    for (const char* name : {"head.css", "body.html", "page.html"}) {
        const QByteArray bytes = readBytes(dir.filePath(QString::fromLatin1(name)));
        // Generated code must not be empty, and every one of its lines must end in CR LF.
        QVERIFY2(!bytes.isEmpty() && endsEveryLineWithCrLf(bytes), name);
    }
    // The head and body code must each appear whole inside the saved page.
    QVERIFY(page.contains(readBytes(dir.filePath("head.css"))));
    QVERIFY(page.contains(readBytes(dir.filePath("body.html"))));
    QVERIFY(f.dialogs.messages.empty());
    QVERIFY(!f.dialogs.unscripted);
}

void FilesAndExportTest::millionItemStructureOpensAndSaves()
{
    MainWindowFixture f;
    TForm1& form = f.open();
    const QDir dir(f.folder.path());
    const QString big = dir.filePath(QStringLiteral("big.nvw"));
    constexpr int kItems = 1000000;
    {
        QByteArray bytes;
        // About 40 bytes per item, so the buffer seldom grows.
        bytes.reserve(40 * kItems);
        for (int i = 0; i < kItems; ++i) {
            const QByteArray number = QByteArray::number(i);
            bytes +=
                "Item " + number + "\r\n/page" + number + ".html\r\n" + (i % 4 ? "submenu" : "menu") + "\r\n";
        }
        QVERIFY(writeBytes(big, bytes));
    }
    // The edit makes the open below replace an unsaved structure, which the open must mark as
    // saved.
    editStructure(f);

    f.dialogs.openAnswers.push_back(big);
    runCommand(f, QStringLiteral("BitBtn46"));
    QCOMPARE(form.items().size(), std::size_t(kItems));
    QCOMPARE(form.itemModel()->rowCount(), kItems);
    QVERIFY((form.items().front() == menu::Item{"Item 0", "/page0.html", "menu"}));
    QVERIFY((form.items().back() == menu::Item{"Item 999999", "/page999999.html", "submenu"}));
    QVERIFY(form.StructureSaved);

    // "again" has no extension, so the file is written as again.nvw.
    f.dialogs.saveAnswers.push_back(dir.filePath(QStringLiteral("again")));
    runCommand(f, QStringLiteral("BitBtn45"));
    // Saving right after the open must reproduce the opened file byte for byte.
    QVERIFY(readBytes(dir.filePath("again.nvw")) == readBytes(big));
    QVERIFY(f.dialogs.messages.empty());
    // The wait cursor must be gone after the long open and save.
    QVERIFY(!QGuiApplication::overrideCursor());
}

NAVWRIGHT_GUI_TEST_MAIN(FilesAndExportTest)
#include "FilesAndExportTest.moc"
