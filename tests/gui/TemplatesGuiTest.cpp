// The four template tabs in the running window: what regenerates a template and what does not, the
// "Selected Item:" selectors and the position they remember, the hover behaviour pane, the preview's
// document, and the panes against the bytes navwright-gen writes for the same structure and settings.
#include "GuiTestMain.h"
#include "MainWindowFixture.h"
#include "WebViewSync.h"

#include "app/QtText.h"
#include "generate/Settings.h"
#include "generate/Templates.h"
#include "menu/StructureFile.h"
#include "menu/ui/ItemListModel.h"
#include "menu/ui/TForm2.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabWidget>
#include <QWebEngineView>
#include <QtTest>

#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace {

// Settings by their command-line names; a name that is missing keeps its default.
using SettingValues = std::map<std::string, std::string>;

struct Field
{
    std::string name;
    QString control;
    generate::FieldKind kind;
    QString button;
};

// One template tab as the tests drive it, with the core generator that states what its panes must hold.
struct TemplateTab
{
    QString name; // as navwright-gen spells it
    int tab;      // index in PageControl1
    QString refreshButton;
    QString classField;
    std::vector<Field> fields;
    std::function<generate::Code(const menu::ItemList&, const SettingValues&, std::size_t)> generate;
};

template <typename S>
std::vector<Field> describe(std::span<const generate::SettingField<S>> fields)
{
    std::vector<Field> described;
    for (const auto& field : fields)
        described.push_back({std::string(field.name), toQt(field.control), field.kind, toQt(field.button)});
    return described;
}

template <typename S>
S settingsFrom(std::span<const generate::SettingField<S>> fields, const SettingValues& values)
{
    S settings{};
    for (const auto& [name, value] : values)
        settings.*(generate::findField(fields, name)->value) = value;
    return settings;
}

TemplateTab templateTab(const QString& name)
{
    if (name == QLatin1String("horizontal"))
        return {name, 1, "BitBtn7", "LabeledEdit19", describe(generate::horizontalFields()),
                [](const menu::ItemList& items, const SettingValues& values, std::size_t selected) {
                    const auto settings = settingsFrom(generate::horizontalFields(), values);
                    return generate::horizontal(items, settings, selected);
                }};
    if (name == QLatin1String("vertical"))
        return {name, 2, "BitBtn29", "LabeledEdit18", describe(generate::verticalFields()),
                [](const menu::ItemList& items, const SettingValues& values, std::size_t) {
                    return generate::vertical(items, settingsFrom(generate::verticalFields(), values));
                }};
    if (name == QLatin1String("combobox"))
        return {name, 3, "BitBtn31", "LabeledEdit17", describe(generate::comboBoxFields()),
                [](const menu::ItemList& items, const SettingValues& values, std::size_t selected) {
                    const auto settings = settingsFrom(generate::comboBoxFields(), values);
                    return generate::comboBox(items, settings, selected);
                }};
    return {name, 4, "BitBtn41", "LabeledEdit30", describe(generate::pullDownFields()),
            [](const menu::ItemList& items, const SettingValues& values, std::size_t) {
                return generate::pullDown(items, settingsFrom(generate::pullDownFields(), values));
            }};
}

// A small site: a run of two sub-items in the middle, an ampersand in a caption and a link, UTF-8.
const menu::ItemList kSite = {
    {"Home", "/", "menu"},
    {"Products & more", "products.html?a=1&b=2", "menu"},
    {"Widgets", "widgets.html", "submenu"},
    {"Gadgets", "gadgets.html", "submenu"},
    {"\xC3\x9C"
     "ber uns",
     "about.html", "menu"},
    {"Contact", "contact.html", "menu"},
};

// The items of the selector cases: a sub-item between two top-level items.
const menu::ItemList kFourItems = {
    {"Home", "/", "menu"}, {"A", "a.html", "menu"}, {"a1", "a1.html", "submenu"}, {"B", "b.html", "menu"}};

// Counts generator runs: each run ends by putting a new page into the page pane (clearing it first does
// not count), whether or not the text differs from the last run's.
struct RunCounter
{
    int runs = 0;
    QMetaObject::Connection connection;

    explicit RunCounter(QPlainTextEdit* pagePane)
    {
        connection = QObject::connect(pagePane, &QPlainTextEdit::textChanged, pagePane, [this, pagePane] {
            if (!pagePane->document()->isEmpty())
                ++runs;
        });
    }
    ~RunCounter() { QObject::disconnect(connection); }
    RunCounter(const RunCounter&) = delete;
    RunCounter& operator=(const RunCounter&) = delete;
};

QString readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<unreadable>");
    return QString::fromUtf8(file.readAll());
}

// Loads `items` through "Load Menu Structure" and returns the file, for navwright-gen to read as well.
QString loadStructure(MainWindowFixture& f, const menu::ItemList& items)
{
    const QString path = QDir(f.folder.path()).filePath(QStringLiteral("site.nvw"));
    menu::saveStructureFile(path.toStdU16String(), items);
    f.dialogs.openAnswers.push_back(path);
    f.child<QPushButton>("BitBtn46")->click();
    return path;
}

void clickRow(TForm1& form, int row)
{
    QTest::mouseClick(form.ListBox1->viewport(), Qt::LeftButton, {},
                      form.ListBox1->visualRect(form.itemModel()->index(row, 0)).center());
}

void deleteRow(TForm1& form, int row)
{
    clickRow(form, row);
    form.BitBtn2->click();
}

void appendItem(MainWindowFixture& f, const QString& caption, const QString& link)
{
    f.dialogs.dialogActions.push_back([caption, link](QDialog& dialog) {
        auto& editor = static_cast<TForm2&>(dialog);
        editor.LabeledEdit1->setText(caption);
        editor.LabeledEdit2->setText(link);
        QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("BitBtn5")), Qt::LeftButton);
    });
    f.form->BitBtn1->click();
}

// The captions of the links that the preview's document marks as selected.
const QString kMarkedLinks =
    QStringLiteral("Array.from(document.querySelectorAll('a.selected')).map(a => a.textContent).join('|')");

// The body pane's lines that mark an item as the selected one.
QStringList markedLines(const TForm1& form)
{
    return form.Memo2->toPlainText().split(QLatin1Char('\n')).filter(QStringLiteral("selected"));
}

QStringList entries(const QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// Runs the built navwright-gen and returns what it wrote to standard output; fails the test on a
// non-zero exit.
QByteArray runGenerator(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(NAVWRIGHT_GEN_PATH), arguments);
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished(2000);
        qWarning("navwright-gen did not finish");
        return "<no output>";
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        qWarning("navwright-gen failed: %s", process.readAllStandardError().constData());
    return process.readAllStandardOutput();
}

// Compares the three panes with navwright-gen's three parts for the same file, settings and position.
void expectPanesEqualGenerator(TForm1& form, const QString& templateName, const QString& structure,
                               const SettingValues& settings, std::optional<std::size_t> selected)
{
    QStringList common{templateName, structure};
    for (const auto& [name, value] : settings)
        common << QStringLiteral("--set") << toQt(name + "=" + value);
    if (selected)
        common << QStringLiteral("--selected") << QString::number(*selected);
    const std::pair<const char*, QPlainTextEdit*> parts[] = {
        {"head", form.Memo1}, {"body", form.Memo2}, {"page", form.Memo3}};
    for (const auto& [part, pane] : parts) {
        const QByteArray generated =
            runGenerator(QStringList(common) << QStringLiteral("--part") << QString::fromLatin1(part));
        QVERIFY2(generated == paneText(pane).toUtf8(), part);
    }
}

// Waits until `script` evaluates to `expected` in the preview; the last value seen on failure.
bool previewShows(QWebEngineView* view, const QString& script, const QString& expected, QString* seen)
{
    return webview::waitUntil([&] {
        const auto value = webview::runJavaScript(view->page(), script, 3000);
        *seen = value ? value->toString() : QStringLiteral("<no answer>");
        return *seen == expected;
    });
}

#define QVERIFY_PREVIEW(view, script, expected)                                                              \
    do {                                                                                                     \
        QString seen_;                                                                                       \
        QVERIFY2(previewShows(view, script, expected, &seen_),                                               \
                 qPrintable(QStringLiteral("preview shows: ") + seen_));                                     \
    } while (false)

QString colourValue(const QColor& colour)
{
    return QStringLiteral("#%1%2%3")
        .arg(colour.red(), 2, 16, QLatin1Char('0'))
        .arg(colour.green(), 2, 16, QLatin1Char('0'))
        .arg(colour.blue(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

QString cssRgb(const QColor& colour)
{
    return QStringLiteral("rgb(%1, %2, %3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

} // namespace

class TemplatesGuiTest : public QObject
{
    Q_OBJECT

private slots:
    void everyTriggerRegeneratesOnce_data();
    void everyTriggerRegeneratesOnce();
    void selectorChoice_data();
    void selectorChoice();
    void horizontalRemembersTopLevelPosition();
    void comboBoxRemembersListPosition();
    void hoverPane();
};

void TemplatesGuiTest::everyTriggerRegeneratesOnce_data()
{
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<QString>("menuScript");   // the menu as the preview's document holds it; %1 the class
    QTest::addColumn<QString>("expectedMenu");
    QTest::addColumn<QString>("colourField");  // a colour the preview is asked about at the end
    QTest::addColumn<QString>("colourScript"); // its computed value; %1 the class

    QTest::newRow("nominal: horizontal")
        << "horizontal"
        << "Array.from(document.querySelectorAll('div.%1 > ul > li > a')).map(a => a.textContent).join('|')"
        << "Home|Products & more|\u00DCber uns|Contact"
        << "LabeledEdit1" << "getComputedStyle(document.querySelector('div.%1 > ul')).backgroundColor";
    QTest::newRow("nominal: vertical")
        << "vertical"
        << "Array.from(document.querySelectorAll('div#%1 > ul > li > a'))"
           ".map(a => a.textContent + (a.className ? '[' + a.className + ']' : '')).join('|')"
        << "Home|Products & more|Widgets|Gadgets|\u00DCber uns|Contact[notopbrdr0xNone]"
        << "LabeledEdit8" << "getComputedStyle(document.querySelector('div#%1 li a')).color";
    QTest::newRow("nominal: combobox")
        << "combobox"
        << "Array.from(document.querySelector('select.%1').options)"
           ".map(o => o.text + '=' + o.value).join('|')"
        << "Home=/|Products & more=products.html?a=1&b=2|Widgets=widgets.html|Gadgets=gadgets.html|"
           "\u00DCber uns=about.html|Contact=contact.html"
        << "LabeledEdit16" << "getComputedStyle(document.querySelector('select.%1')).color";
    // Each top-level entry with its nested sub-list, and whether the sub-list is hidden until hovered.
    QTest::newRow("nominal: pulldown")
        << "pulldown"
        << "Array.from(document.querySelectorAll('div.%1 > ul > li')).map(li =>"
           " li.firstElementChild.textContent"
           " + Array.from(li.querySelectorAll(':scope > ul > li > a')).map(a => '>' + a.textContent).join('')"
           " + Array.from(li.querySelectorAll(':scope > ul'))"
           ".map(ul => '(' + getComputedStyle(ul).display + ')').join('')).join('|')"
        << "Home|Products & more>Widgets>Gadgets(none)|\u00DCber uns|Contact"
        << "LabeledEdit26"
        << "getComputedStyle(document.querySelector('div.%1 > ul > li > a')).backgroundColor";
}

void TemplatesGuiTest::everyTriggerRegeneratesOnce()
{
    QFETCH(QString, templateName);
    QFETCH(QString, menuScript);
    QFETCH(QString, expectedMenu);
    QFETCH(QString, colourField);
    QFETCH(QString, colourScript);
    const TemplateTab t = templateTab(templateName);

    MainWindowFixture f;
    TForm1& form = f.open();
    RunCounter counter(form.Memo3);
    const QString structure = loadStructure(f, kSite);
    QCOMPARE(counter.runs, 0); // loading a structure regenerates nothing

    SettingValues settings;
    const auto expectPanes = [&] {
        const generate::Code code = t.generate(kSite, settings, 0);
        QCOMPARE(paneText(form.Memo1), toQt(code.head));
        QCOMPARE(paneText(form.Memo2), toQt(code.body));
        QCOMPARE(paneText(form.Memo3), toQt(generate::assemblePage(code.head, code.body)));
    };

    // Showing the tab.
    form.PageControl1->setCurrentIndex(t.tab);
    QCOMPARE(counter.runs, 1);
    expectPanes();
    const QString defaultClass = f.child<QLineEdit>(qPrintable(t.classField))->text();
    QVERIFY_PREVIEW(form.WebBrowser1, menuScript.arg(defaultClass), expectedMenu);

    // A list choice in each drop-down of the settings.
    for (const Field& field : t.fields) {
        if (field.kind != generate::FieldKind::Choice)
            continue;
        auto* combo = f.child<QComboBox>(qPrintable(field.control));
        const int last = combo->count() - 1;
        QVERIFY2(combo->itemText(last) != combo->currentText(), qPrintable(field.control));
        const int before = counter.runs;
        chooseEntry(combo, last);
        QVERIFY2(counter.runs == before + 1, qPrintable(field.control));
        settings[field.name] = fromQt(combo->itemText(last));
        expectPanes();
    }

    // A colour picked with each colour button.
    int shade = 0;
    std::map<QString, QColor> picked;
    for (const Field& field : t.fields) {
        if (field.kind != generate::FieldKind::Colour)
            continue;
        const QColor colour(0x10 + shade, 0x60 - shade, 0xA0 + 3 * shade);
        shade += 4;
        picked[field.control] = colour;
        f.dialogs.colourAnswers.push_back(colour);
        const int before = counter.runs;
        f.child<QPushButton>(qPrintable(field.button))->click();
        QVERIFY2(counter.runs == before + 1, qPrintable(field.button));
        QCOMPARE(f.child<QLineEdit>(qPrintable(field.control))->text(), colourValue(colour));
        settings[field.name] = fromQt(colourValue(colour));
        expectPanes();
    }

    // Typing regenerates nothing: not in a field, not in the edit part of a drop-down, and not when the
    // typed text is one of the drop-down's entries and the field then loses the focus or gets Return.
    // Refresh takes all of it.
    const int beforeTyping = counter.runs;
    auto* classEdit = f.child<QLineEdit>(qPrintable(t.classField));
    classEdit->setFocus();
    classEdit->end(false);
    QTest::keyClicks(classEdit, QStringLiteral("_x"));
    const auto comboNamed = [&](const std::string& name) -> QComboBox* {
        for (const Field& field : t.fields)
            if (field.name == name)
                return f.child<QComboBox>(qPrintable(field.control));
        return nullptr;
    };
    QComboBox* family = comboNamed("font-family");
    QComboBox* style = comboNamed("font-style");
    QVERIFY(family && style);
    family->setFocus();
    family->lineEdit()->selectAll();
    QTest::keyClicks(family, QStringLiteral("Times, Times New Roman, serif"));
    style->setFocus();
    QVERIFY(!family->hasFocus());
    style->lineEdit()->selectAll();
    QTest::keyClicks(style, QStringLiteral("italic"));
    QTest::keyClick(style, Qt::Key_Return);
    classEdit->setFocus();
    QCOMPARE(family->currentText(), QStringLiteral("Times, Times New Roman, serif"));
    QCOMPARE(style->currentText(), QStringLiteral("italic"));
    QCOMPARE(counter.runs, beforeTyping);
    f.child<QPushButton>(qPrintable(t.refreshButton))->click();
    QCOMPARE(counter.runs, beforeTyping + 1);
    settings["class"] = fromQt(classEdit->text());
    settings["font-family"] = "Times, Times New Roman, serif";
    settings["font-style"] = "italic";
    expectPanes();

    QCOMPARE(readFile(f.tempPage()), paneText(form.Memo3));
    expectPanesEqualGenerator(form, templateName, structure, settings, std::nullopt);

    // The preview shows the last run: the new class, and a picked colour in effect.
    QVERIFY_PREVIEW(form.WebBrowser1, menuScript.arg(classEdit->text()), expectedMenu);
    QVERIFY_PREVIEW(form.WebBrowser1, colourScript.arg(classEdit->text()), cssRgb(picked.at(colourField)));
    QVERIFY(!f.dialogs.unscripted);
    QVERIFY(f.dialogs.messages.empty());
}

void TemplatesGuiTest::selectorChoice_data()
{
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<QString>("selectorName");
    QTest::addColumn<QString>("storedName");
    QTest::addColumn<QStringList>("expectedEntries");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("markScript"); // what the preview marks as selected
    QTest::addColumn<QString>("expectedMark");

    QTest::newRow("nominal: horizontal lists top-level items")
        << "horizontal" << "ComboBox1" << "leSelected" << QStringList{"[none]", "Home", "A", "B"} << 3
        << kMarkedLinks << "B";
    QTest::newRow("nominal: combobox lists every item")
        << "combobox" << "ComboBox22" << "le2Selected" << QStringList{"[none]", "Home", "A", "a1", "B"} << 3
        << "Array.from(document.querySelectorAll('option[selected]')).map(o => o.text).join('|')"
           " + ':' + document.querySelector('select').value"
        << "a1:a1.html";
}

void TemplatesGuiTest::selectorChoice()
{
    QFETCH(QString, templateName);
    QFETCH(QString, selectorName);
    QFETCH(QString, storedName);
    QFETCH(QStringList, expectedEntries);
    QFETCH(int, choice);
    QFETCH(QString, markScript);
    QFETCH(QString, expectedMark);
    const TemplateTab t = templateTab(templateName);

    MainWindowFixture f;
    TForm1& form = f.open();
    const QString structure = loadStructure(f, kFourItems);
    auto* selector = f.child<QComboBox>(qPrintable(selectorName));
    auto* stored = f.child<QLineEdit>(qPrintable(storedName));
    QVERIFY(!selector->isEditable());
    QVERIFY(stored->isHidden() && !stored->isEnabled() && stored->isReadOnly());
    QCOMPARE(entries(selector), QStringList{"[none]"}); // filled by the first run, not by loading

    RunCounter counter(form.Memo3);
    QSignalSpy activated(selector, &QComboBox::activated);
    QSignalSpy indexChanged(selector, &QComboBox::currentIndexChanged);
    QSignalSpy storedChanged(stored, &QLineEdit::textChanged);

    // Rebuilding the selector from code (showing the tab, Refresh) raises none of its events.
    form.PageControl1->setCurrentIndex(t.tab);
    f.child<QPushButton>(qPrintable(t.refreshButton))->click();
    QCOMPARE(counter.runs, 2);
    QCOMPARE(entries(selector), expectedEntries);
    QCOMPARE(selector->currentIndex(), 0);
    QCOMPARE(indexChanged.count(), 0);
    QCOMPARE(storedChanged.count(), 0);
    if (templateName == QLatin1String("horizontal"))
        QCOMPARE(form.ListBox5, (std::vector<std::size_t>{0, 0, 1, 3}));

    // A choice that changes the stored position regenerates once.
    chooseEntry(selector, choice);
    QCOMPARE(activated.count(), 1);
    QCOMPARE(stored->text(), QString::number(choice));
    QCOMPARE(counter.runs, 3);
    QCOMPARE(selector->currentIndex(), choice);
    QCOMPARE(paneText(form.Memo2), toQt(t.generate(kFourItems, {}, static_cast<std::size_t>(choice)).body));
    expectPanesEqualGenerator(form, templateName, structure, {}, static_cast<std::size_t>(choice));
    QVERIFY_PREVIEW(form.WebBrowser1, markScript, expectedMark);

    // Choosing the stored entry again does nothing.
    chooseEntry(selector, choice);
    QCoreApplication::processEvents();
    QCOMPARE(activated.count(), 2);
    QCOMPARE(counter.runs, 3);
    QCOMPARE(storedChanged.count(), 1);

    // "[none]" stores 0 and marks nothing.
    chooseEntry(selector, 0);
    QCOMPARE(stored->text(), QStringLiteral("0"));
    QCOMPARE(counter.runs, 4);
    QCOMPARE(paneText(form.Memo2), toQt(t.generate(kFourItems, {}, 0).body));
    QVERIFY(markedLines(form).isEmpty());

    // Refresh keeps the stored position and raises nothing either.
    const int changesBefore = indexChanged.count();
    f.child<QPushButton>(qPrintable(t.refreshButton))->click();
    QCOMPARE(counter.runs, 5);
    QCOMPARE(indexChanged.count(), changesBefore);
    QCOMPARE(storedChanged.count(), 2);
    QCOMPARE(activated.count(), 3);
}

// Items Home, A, a1 (a sub-item), B; B is chosen. The mark stays with the third top-level position.
void TemplatesGuiTest::horizontalRemembersTopLevelPosition()
{
    MainWindowFixture f;
    TForm1& form = f.open();
    loadStructure(f, kFourItems);
    RunCounter counter(form.Memo3);
    form.PageControl1->setCurrentIndex(1);
    chooseEntry(form.ComboBox1, 3);
    QCOMPARE(form.leSelected->text(), QStringLiteral("3"));
    QCOMPARE(markedLines(form), QStringList{"<li><a href=\"b.html\" class=\"selected\">B</a></li>"});
    QCOMPARE(counter.runs, 2);

    // Deleting A leaves two top-level items: nothing is marked and the selector shows no entry.
    form.PageControl1->setCurrentIndex(0);
    deleteRow(form, 1);
    QCOMPARE(counter.runs, 2); // editing the list regenerates nothing
    form.PageControl1->setCurrentIndex(1);
    QCOMPARE(counter.runs, 3);
    QCOMPARE(entries(form.ComboBox1), (QStringList{"[none]", "Home", "B"}));
    QCOMPARE(form.ComboBox1->currentIndex(), -1);
    QCOMPARE(form.ListBox5, (std::vector<std::size_t>{0, 0, 2}));
    QCOMPARE(form.leSelected->text(), QStringLiteral("3"));
    QVERIFY(markedLines(form).isEmpty());

    // A third top-level item C at the end takes the mark.
    form.PageControl1->setCurrentIndex(0);
    appendItem(f, QStringLiteral("C"), QStringLiteral("c.html"));
    form.PageControl1->setCurrentIndex(1);
    QCOMPARE(form.ComboBox1->currentIndex(), 3);
    QCOMPARE(form.ComboBox1->currentText(), QStringLiteral("C"));
    QCOMPARE(markedLines(form), QStringList{"<li><a href=\"c.html\" class=\"selected\">C</a></li>"});

    // Moving B below C hands the mark to B, now the third top-level item.
    form.PageControl1->setCurrentIndex(0);
    clickRow(form, 2);
    form.BitBtn3->click();
    form.PageControl1->setCurrentIndex(1);
    QCOMPARE(form.ComboBox1->currentText(), QStringLiteral("B"));
    QCOMPARE(markedLines(form), QStringList{"<li><a href=\"b.html\" class=\"selected\">B</a></li>"});
    QVERIFY_PREVIEW(form.WebBrowser1, kMarkedLinks, "B");

    // Choosing from a selector that shows no entry works like any other choice.
    form.PageControl1->setCurrentIndex(0);
    deleteRow(form, 3);
    form.PageControl1->setCurrentIndex(1);
    QCOMPARE(form.ComboBox1->currentIndex(), -1);
    const int before = counter.runs;
    chooseEntry(form.ComboBox1, 2);
    QCOMPARE(counter.runs, before + 1);
    QCOMPARE(form.leSelected->text(), QStringLiteral("2"));
    QCOMPARE(markedLines(form), QStringList{"<li><a href=\"c.html\" class=\"selected\">C</a></li>"});
    QVERIFY(!f.dialogs.unscripted);
}

// Items Home, A, a1, B; a1 (position 3) is chosen. The selected form stays with the third list position.
void TemplatesGuiTest::comboBoxRemembersListPosition()
{
    MainWindowFixture f;
    TForm1& form = f.open();
    loadStructure(f, kFourItems);
    form.PageControl1->setCurrentIndex(3);
    chooseEntry(form.ComboBox22, 3);
    QCOMPARE(form.le2Selected->text(), QStringLiteral("3"));
    QCOMPARE(markedLines(form), QStringList{"<option value=\"a1.html\" selected >a1</option>"});

    // Deleting Home moves the selected form to B, now third.
    form.PageControl1->setCurrentIndex(0);
    deleteRow(form, 0);
    form.PageControl1->setCurrentIndex(3);
    QCOMPARE(entries(form.ComboBox22), (QStringList{"[none]", "A", "a1", "B"}));
    QCOMPARE(form.ComboBox22->currentText(), QStringLiteral("B"));
    QCOMPARE(markedLines(form), QStringList{"<option value=\"b.html\" selected >B</option>"});

    // One item left: nothing selected, no current entry, the stored position kept.
    form.PageControl1->setCurrentIndex(0);
    deleteRow(form, 0);
    deleteRow(form, 0);
    form.PageControl1->setCurrentIndex(3);
    QCOMPARE(entries(form.ComboBox22), (QStringList{"[none]", "B"}));
    QCOMPARE(form.ComboBox22->currentIndex(), -1);
    QCOMPARE(form.le2Selected->text(), QStringLiteral("3"));
    QVERIFY(markedLines(form).isEmpty());
    QVERIFY_PREVIEW(form.WebBrowser1,
                    "document.querySelectorAll('option').length + ':'"
                    " + document.querySelectorAll('option[selected]').length",
                    "1:0");

    // A third item brings the selection back.
    form.PageControl1->setCurrentIndex(0);
    appendItem(f, QStringLiteral("X"), QStringLiteral("x.html"));
    appendItem(f, QStringLiteral("Y"), QStringLiteral("y.html"));
    form.PageControl1->setCurrentIndex(3);
    QCOMPARE(form.ComboBox22->currentIndex(), 3);
    QCOMPARE(form.ComboBox22->currentText(), QStringLiteral("Y"));
    QCOMPARE(markedLines(form), QStringList{"<option value=\"y.html\" selected >Y</option>"});
    QVERIFY(!f.dialogs.unscripted);
}

void TemplatesGuiTest::hoverPane()
{
    MainWindowFixture f;
    TForm1& form = f.open();
    const QString text = paneText(form.Memo4);
    QCOMPARE(text.count(QStringLiteral("\r\n")), 121);
    QVERIFY(text.endsWith(QStringLiteral("</script>\r\n")));
    QVERIFY(!text.contains(QRegularExpression(QStringLiteral("[^\r]\n"))));
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    QCOMPARE(lines.first(),
             QStringLiteral("<attach event=\"ondocumentready\" handler=\"parseStylesheets\" />"));
    QCOMPARE(lines.at(1), QStringLiteral("<script>"));
    QVERIFY(text.contains(QStringLiteral("V2.02.060206")));
    QVERIFY(text.contains(QLatin1Char('\t')));
    QCOMPARE(text, toQt(generate::hoverScript()));
    QVERIFY(form.Memo4->isReadOnly());
    QCOMPARE(form.Memo4->lineWrapMode(), QPlainTextEdit::NoWrap);

    // Neither the user's keys nor a generator run change it.
    form.PageControl1->setCurrentIndex(5);
    form.PageControl3->setCurrentIndex(2);
    form.Memo4->setFocus();
    QTest::keyClicks(form.Memo4, QStringLiteral("typed"));
    QTest::keyClick(form.Memo4, Qt::Key_Delete);
    QTest::keyClick(form.Memo4, Qt::Key_Backspace);
    form.findChild<QAction*>(QStringLiteral("PullDownMenu1"))->trigger();
    QCOMPARE(paneText(form.Memo4), text);
}

NAVWRIGHT_GUI_TEST_MAIN(TemplatesGuiTest)
#include "TemplatesGuiTest.moc"
