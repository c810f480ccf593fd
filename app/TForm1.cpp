/*
 * Builds and runs the program's main window. It has a tab control for editing the item list and
 * the settings of the horizontal, vertical, combo-box and pull-down menus, a code tab, a web
 * preview, a bar of command buttons, and a menu bar whose entries reuse the same handler methods.
 * Each signal connected here reaches its handler through guarded. The item model is created first
 * and shared by all three list views, and the frame must exist before FormCreate resets the tabs,
 * clears the preview and marks the structure as saved. Tab changes funnel into PageControl1Change,
 * which picks what the preview shows, and WBLoadHTML hands HTML text to the preview.
 */
#include "app/TForm1.h"

#include "app/QtText.h"
#include "generate/Templates.h"
#include "generate/ui/PreviewPage.h"
#include "generate/ui/SettingsGroup.h"
#include "menu/ui/ItemListModel.h"
#include "menu/ui/ItemRowDelegate.h"
#include "menu/ui/TForm2.h"
#include "tools/Site.h"
#include "tools/ui/TForm3.h"
#include "tools/ui/TForm8.h"
#include "tools/ui/ThelpDialog.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace {
// The longest time, in milliseconds, that WBLoadHTML waits for a load already in progress before
// giving up and showing about:blank.
constexpr int kWaitForPreviewMs = 3000;
// An empty document, shown in the preview for tabs that have no menu to preview.
const QString kBlankPage = QStringLiteral("<html><body></body></html>");

QPushButton* makeButton(const QString& objectName, const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    return button;
}

// Builds the black strip with bold, centred yellow text that heads each settings page; its height
// is fixed at 18 pixels.
QLabel* makeBanner(const QString& objectName, const QString& caption, QWidget* parent)
{
    auto* banner = new QLabel(caption, parent);
    banner->setObjectName(objectName);
    banner->setAlignment(Qt::AlignCenter);
    banner->setAutoFillBackground(true);
    banner->setStyleSheet(QStringLiteral("background: black; color: yellow; font-weight: bold;"));
    banner->setFixedHeight(18);
    return banner;
}

// A bare container widget that carries only an object name.
QWidget* namedPage(const QString& objectName, QWidget* parent)
{
    auto* page = new QWidget(parent);
    page->setObjectName(objectName);
    return page;
}
} // namespace

// Order matters here. The item model must exist before buildFrame sets it on the list views, and
// FormCreate needs the tab widgets and the preview that buildFrame creates. The secondary dialogs
// are created last and parented to this window.
TForm1::TForm1(DialogService& dialogs, Environment environment, QWidget* parent)
    : QMainWindow(parent), m_dialogs(dialogs), m_environment(std::move(environment))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Navwright"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    m_items = new ItemListModel(this);
    // The window opens on menu::startStructure rather than on an empty list.
    m_items->setItems(menu::startStructure());

    buildFrame();
    buildMenu();
    FormCreate();

    Form2 = new TForm2(*this);
    Form8 = new TForm8(m_dialogs, m_environment.workFolder, this);
    helpDialog = new ThelpDialog(m_environment.programFolder, this);
    Form3 = new TForm3(m_dialogs, this);
    // TForm8 shows help through this callback. The help dialog is given a new title and the page
    // to show, then run modally through the dialog service. The owner that TForm8 passes is
    // ignored, so the help dialog always keeps this window as its parent.
    Form8->setHelpViewer([this](const QString& page, const QString& title, QWidget* owner) {
        helpDialog->setWindowTitle(title);
        helpDialog->HelpPage = page;
        m_dialogs.exec(*helpDialog);
        Q_UNUSED(owner);
    });

    // Adding the menu bar's size hint leaves 684 pixels below the bar, whatever height the bar has
    // on this platform and style.
    resize(676, 684 + menuBar()->sizeHint().height());
    // The window is centred in the available area of the primary screen; with no screen it keeps
    // its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TForm1::~TForm1() = default;

// Reads straight from the shared item model, which all three list views also show.
const menu::ItemList& TForm1::items() const
{
    return m_items->items();
}

// The preview's temporary page lives in the work folder as temp.html, and buildFrame passes its
// URL to the preview page as the allowed file.
QString TForm1::tempPagePath() const
{
    return QDir(m_environment.workFolder).filePath(QStringLiteral("temp.html"));
}

void TForm1::buildFrame()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    // With no margins or spacing, the banner, tabs, preview and button bar sit edge to edge.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The trailing spaces keep the right-aligned name off the window edge.
    auto* banner = new QLabel(QStringLiteral("Navwright  "), central);
    banner->setObjectName(QStringLiteral("Panel1"));
    banner->setFixedHeight(19);
    banner->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    banner->setStyleSheet(QStringLiteral("color: navy;"));
    layout->addWidget(banner);

    PageControl1 = new QTabWidget(central);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The tab area has a fixed height, so any extra window height goes to the preview group, which
    // is added with stretch 1.
    PageControl1->setFixedHeight(320);
    PageControl1->addTab(buildItemsTab(), QStringLiteral("Menu Items"));
    PageControl1->addTab(buildHorizontalTab(), QStringLiteral("Horizontal Menu"));
    PageControl1->addTab(buildVerticalTab(), QStringLiteral("Vertical Menu"));
    PageControl1->addTab(buildComboBoxTab(), QStringLiteral("Combo-Box Menu"));
    PageControl1->addTab(buildPullDownTab(), QStringLiteral("Pull-Down Menu"));
    PageControl1->addTab(buildCodeTab(), QStringLiteral("HTML/CSS Code"));
    layout->addWidget(PageControl1);

    auto* previewGroup = new QGroupBox(QStringLiteral(" Preview: "), central);
    previewGroup->setObjectName(QStringLiteral("GroupBox1"));
    auto* previewLayout = new QVBoxLayout(previewGroup);
    previewLayout->setContentsMargins(2, 2, 2, 2);
    WebBrowser1 = new QWebEngineView(previewGroup);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    // The view uses a PreviewPage that the view owns instead of its default page, and that page
    // gets the temp file's URL through setAllowedFile.
    m_preview = new PreviewPage(WebBrowser1);
    m_preview->setAllowedFile(QUrl::fromLocalFile(tempPagePath()));
    WebBrowser1->setPage(m_preview);
    previewLayout->addWidget(WebBrowser1);
    layout->addWidget(previewGroup, 1);

    auto* buttonBar = new QWidget(central);
    buttonBar->setObjectName(QStringLiteral("Panel2"));
    buttonBar->setFixedHeight(45);
    auto* bar = new QHBoxLayout(buttonBar);
    QFont bold = font();
    bold.setPointSize(9);
    bold.setBold(true);
    // A table of the bottom-bar buttons: object name, caption, handler, and whether the button
    // gets the bold 9-point font. Every button but Check for Updates is bold.
    const struct
    {
        const char* name;
        const char* caption;
        void (TForm1::*handler)();
        bool bold;
    } buttons[] = {
        {"BitBtn51", "Help", &TForm1::BitBtn51Click, true},
        {"BitBtn22", "More Info (online)", &TForm1::BitBtn22Click, true},
        {"BitBtn21", "About", &TForm1::BitBtn21Click, true},
        {"BitBtn48", "Check for Updates", &TForm1::BitBtn48Click, false},
        {"BitBtn20", "Close", &TForm1::BitBtn20Click, true},
    };
    for (const auto& entry : buttons) {
        auto* button = makeButton(QString::fromLatin1(entry.name), QString::fromLatin1(entry.caption), buttonBar);
        if (entry.bold)
            button->setFont(bold);
        // The member pointer is copied out of entry so that the lambda captures it by value,
        // because entry is gone once the loop moves on.
        const auto handler = entry.handler;
        connect(button, &QPushButton::clicked, this, [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
        // A stretch before Close pushes it to the right end, while the other four buttons stay
        // packed at the left.
        if (handler == &TForm1::BitBtn20Click)
            bar->addStretch(1);
        bar->addWidget(button);
    }
    layout->addWidget(buttonBar);
    setCentralWidget(central);

    // These are connected only after every tab widget has been built and filled, so tab changes
    // during construction never reach the handler. The inner tab widgets are included because
    // PageControl1Change also reads their current page. PageControl3 is left out, so switching
    // between code pages does not touch the preview.
    for (QTabWidget* tabs : {PageControl1, PageControl2, PageControl4, PageControl5})
        connect(tabs, &QTabWidget::currentChanged, this, [this] { guarded([this] { PageControl1Change(); }); });
}

void TForm1::buildMenu()
{
    // One row of a menu: object name, caption and handler. A caption of "-" makes a separator, and
    // its handler is ignored.
    struct Entry
    {
        const char* name;
        const char* caption;
        void (TForm1::*handler)();
    };
    const auto addEntries = [this](QMenu* menu, std::initializer_list<Entry> entries) {
        for (const Entry& entry : entries) {
            if (QString::fromLatin1(entry.caption) == QLatin1String("-")) {
                // The separator gets the entry's object name too, so it can be found by name like
                // the actions.
                menu->addSeparator()->setObjectName(QString::fromLatin1(entry.name));
                continue;
            }
            QAction* action = menu->addAction(QString::fromLatin1(entry.caption));
            action->setObjectName(QString::fromLatin1(entry.name));
            const auto handler = entry.handler;
            // Menu entries call the same handlers as the matching buttons; for example, Load Menu
            // Structure runs BitBtn46Click, the Open button's handler.
            connect(action, &QAction::triggered, this, [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
        }
    };

    QMenu* file = menuBar()->addMenu(QStringLiteral("File"));
    addEntries(file, {{"LoadMenuStructure1", "Load Menu Structure", &TForm1::BitBtn46Click},
                      {"SaveMenuStructure1", "Save Menu Structure", &TForm1::BitBtn45Click},
                      {"N2", "-", nullptr},
                      {"ClearMenu1", "Clear Menu...", &TForm1::BitBtn47Click},
                      {"N1", "-", nullptr},
                      {"Exit1", "E&xit", &TForm1::BitBtn20Click}});
    QMenu* view = menuBar()->addMenu(QStringLiteral("View"));
    addEntries(view, {{"MenuItems1", "Menu Items", &TForm1::MenuItems1Click},
                      {"MenuSettings1", "Horizontal Menu", &TForm1::MenuSettings1Click},
                      {"VerticalMenu1", "Vertical Menu", &TForm1::VerticalMenu1Click},
                      {"ComboBoxMenu1", "Combo-Box Menu", &TForm1::ComboBoxMenu1Click},
                      {"PullDownMenu1", "Pull-Down Menu", &TForm1::PullDownMenu1Click},
                      {"MenuCode1", "Menu Code", &TForm1::MenuCode1Click}});
    QMenu* tools = menuBar()->addMenu(QStringLiteral("Tools"));
    addEntries(tools, {{"CheckMIMEtype1", "Get file headers (check MIME type)", &TForm1::CheckMIMEtype1Click}});
    QMenu* help = menuBar()->addMenu(QStringLiteral("Help"));
    addEntries(help, {{"HelpOnline1", "Quick Start Help", &TForm1::BitBtn51Click},
                      {"MoreInfoonline1", "More Info (online)", &TForm1::BitBtn22Click},
                      {"CheckforUpdates1", "Check for Updates...", &TForm1::BitBtn48Click}});
    // The doubled ampersand shows one literal "&" in the submenu title instead of marking a
    // shortcut key.
    QMenu* feedback = help->addMenu(QStringLiteral("Feedback && Support"));
    // A submenu added this way is reached through its menuAction, so the object name goes on that
    // action.
    feedback->menuAction()->setObjectName(QStringLiteral("FeedbackSupport1"));
    addEntries(feedback, {{"objectForum1TMenuItem1", "Visit the Forum", &TForm1::objectForum1TMenuItem1Click},
                          {"ContactUs1", "Contact Us", &TForm1::ContactUs1Click},
                          {"Feedback1", "Support this tool", &TForm1::Feedback1Click}});
    // These are added after the submenu, so the separator and About appear below Feedback &
    // Support.
    addEntries(help, {{"N3", "-", nullptr}, {"About1", "About", &TForm1::BitBtn21Click}});
}

QWidget* TForm1::buildItemsTab()
{
    QWidget* page = namedPage(QStringLiteral("TabSheet1"), this);
    auto* layout = new QVBoxLayout(page);

    BitBtn1 = makeButton(QStringLiteral("BitBtn1"), QStringLiteral("&New"), page);
    BitBtn34 = makeButton(QStringLiteral("BitBtn34"), QStringLiteral("New &Sub-Item"), page);
    BitBtn47 = makeButton(QStringLiteral("BitBtn47"), QStringLiteral("Clear All"), page);
    BitBtn45 = makeButton(QStringLiteral("BitBtn45"), QStringLiteral("&Save"), page);
    BitBtn46 = makeButton(QStringLiteral("BitBtn46"), QStringLiteral("&Open"), page);
    auto* top = new QHBoxLayout;
    top->addWidget(BitBtn1);
    top->addWidget(BitBtn34);
    top->addStretch(1);
    top->addWidget(BitBtn47);
    top->addWidget(BitBtn45);
    top->addWidget(BitBtn46);
    layout->addLayout(top);

    // ListBox1 shows only the caption column, with one row selectable at a time. In-place editing
    // is off; editing goes through BitBtn5Click on a double-click.
    ListBox1 = new QListView(page);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setModel(m_items);
    ListBox1->setModelColumn(ItemListModel::CaptionColumn);
    // ItemRowDelegate paints each row, and uniform item sizes let the view size every row like the
    // first instead of measuring each one.
    ListBox1->setItemDelegate(new ItemRowDelegate(ListBox1));
    ListBox1->setUniformItemSizes(true);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListBox1->setFixedHeight(170);
    layout->addWidget(ListBox1);

    // The links and kinds are held in lists of their own that the user never sees.
    ListBox2 = new QListView(page);
    ListBox2->setObjectName(QStringLiteral("ListBox2"));
    // All three lists share one model, so they always agree on row count and order.
    ListBox2->setModel(m_items);
    ListBox2->setModelColumn(ItemListModel::LinkColumn);
    ListBox2->hide();
    ListBox3 = new QListView(page);
    ListBox3->setObjectName(QStringLiteral("ListBox3"));
    ListBox3->setModel(m_items);
    ListBox3->setModelColumn(ItemListModel::KindColumn);
    ListBox3->hide();

    BitBtn4 = makeButton(QStringLiteral("BitBtn4"), QStringLiteral("Up"), page);
    BitBtn3 = makeButton(QStringLiteral("BitBtn3"), QStringLiteral("Dn"), page);
    BitBtn5 = makeButton(QStringLiteral("BitBtn5"), QStringLiteral("&Edit"), page);
    BitBtn2 = makeButton(QStringLiteral("BitBtn2"), QStringLiteral("&Delete"), page);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(BitBtn4);
    bottom->addWidget(BitBtn3);
    bottom->addStretch(1);
    bottom->addWidget(BitBtn5);
    bottom->addWidget(BitBtn2);
    layout->addLayout(bottom);
    layout->addStretch(1);
    // Up, Dn, Edit and Delete are built and wired below, but they start hidden.
    for (QPushButton* hidden : {BitBtn4, BitBtn3, BitBtn5, BitBtn2})
        hidden->setVisible(false);

    const std::pair<QPushButton*, void (TForm1::*)()> commands[] = {
        {BitBtn1, &TForm1::BitBtn1Click},   {BitBtn34, &TForm1::BitBtn34Click}, {BitBtn47, &TForm1::BitBtn47Click},
        {BitBtn45, &TForm1::BitBtn45Click}, {BitBtn46, &TForm1::BitBtn46Click}, {BitBtn4, &TForm1::BitBtn4Click},
        {BitBtn3, &TForm1::BitBtn3Click},   {BitBtn5, &TForm1::BitBtn5Click},   {BitBtn2, &TForm1::BitBtn2Click},
    };
    // handler = handler copies the structured binding into the closure, because a structured
    // binding cannot be captured directly in C++17.
    for (const auto& [button, handler] : commands)
        connect(button, &QPushButton::clicked, this, [this, handler = handler] { guarded([this, handler] { (this->*handler)(); }); });
    // The user's selection runs the selection handler; a selection made from code does not.
    connect(ListBox1, &QListView::clicked, this, [this] { guarded([this] { ListBox1Click(); }); });
    // Double-clicking a row opens it for editing, as the hidden Edit button would.
    connect(ListBox1, &QListView::doubleClicked, this, [this] { guarded([this] { BitBtn5Click(); }); });
    // Keyboard moves change the selection without a click, so selectionChanged is watched as well.
    // While m_selectingFromCode is set, selections made from code stay out of ListBox1Click.
    connect(ListBox1->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!m_selectingFromCode)
            guarded([this] { ListBox1Click(); });
    });
    return page;
}

QWidget* TForm1::buildHorizontalTab()
{
    QWidget* page = namedPage(QStringLiteral("TabSheet2"), this);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    PageControl2 = new QTabWidget(page);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    layout->addWidget(PageControl2);

    QWidget* settings = namedPage(QStringLiteral("TabSheet4"), PageControl2);
    auto* settingsLayout = new QVBoxLayout(settings);
    settingsLayout->setContentsMargins(4, 2, 4, 2);
    settingsLayout->setSpacing(2);
    settingsLayout->addWidget(makeBanner(QStringLiteral("Panel3"), QStringLiteral("HORIZONTAL CSS MENU"), settings));
    // The selector starts with only the kNoSelection entry, at index 0. It is handed to the
    // settings group with the label "Selected Item:".
    ComboBox1 = new QComboBox(settings);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItem(toQt(generate::kNoSelection));
    ComboBox1->setCurrentIndex(0);
    // Each inner list of object names goes to SettingsGroup together with horizontalFields. The
    // vertical and pull-down groups pass no selector and an empty label instead.
    m_horizontal = new SettingsGroup<generate::HorizontalSettings>(
        generate::horizontalFields(),
        {{"ComboBox2"}, {"ComboBox3", "ComboBox4"}, {"ComboBox5"}, {"ComboBox6", "ComboBox7", "ComboBox8", "ComboBox9"},
         {"LabeledEdit19"}},
        ComboBox1, QStringLiteral("Selected Item:"), settings);
    m_horizontal->box()->setObjectName(QStringLiteral("GroupBox2"));
    settingsLayout->addWidget(m_horizontal->box(), 1);
    auto* refresh = makeButton(QStringLiteral("BitBtn7"), QStringLiteral("Refresh"), settings);
    connect(refresh, &QPushButton::clicked, this, [this] { guarded([this] { RebuildSimpleMenu(); }); });
    settingsLayout->addWidget(refresh, 0, Qt::AlignLeft);

    // leSelected starts with the text "0" and is hidden, disabled and read-only.
    leSelected = new QLineEdit(QStringLiteral("0"), settings);
    leSelected->setObjectName(QStringLiteral("leSelected"));
    leSelected->setReadOnly(true);
    leSelected->setEnabled(false);
    leSelected->hide();

    PageControl2->addTab(settings, QStringLiteral("Standard Top-Menu"));
    PageControl2->addTab(buildMoreToComeTab(), QStringLiteral("More to Come..."));
    // widget(1) is the More to Come page just added. It is named here because buildMoreToComeTab
    // sets no object name.
    PageControl2->widget(1)->setObjectName(QStringLiteral("TabSheet3"));
    return page;
}

QWidget* TForm1::buildVerticalTab()
{
    QWidget* page = namedPage(QStringLiteral("TabSheet8"), this);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    PageControl4 = new QTabWidget(page);
    PageControl4->setObjectName(QStringLiteral("PageControl4"));
    layout->addWidget(PageControl4);

    QWidget* settings = namedPage(QStringLiteral("TabSheet9"), PageControl4);
    auto* settingsLayout = new QVBoxLayout(settings);
    settingsLayout->setContentsMargins(4, 2, 4, 2);
    settingsLayout->setSpacing(2);
    settingsLayout->addWidget(makeBanner(QStringLiteral("Panel4"), QStringLiteral("VERTICAL CSS MENU"), settings));
    m_vertical = new SettingsGroup<generate::VerticalSettings>(
        generate::verticalFields(),
        {{"LabeledEdit13", "LabeledEdit14"}, {"ComboBox11"}, {"ComboBox12", "ComboBox13"}, {"ComboBox14"},
         {"ComboBox15", "ComboBox16", "ComboBox17", "ComboBox18"}, {"LabeledEdit18"}},
        nullptr, {}, settings);
    m_vertical->box()->setObjectName(QStringLiteral("GroupBox6"));
    settingsLayout->addWidget(m_vertical->box(), 1);
    auto* refresh = makeButton(QStringLiteral("BitBtn29"), QStringLiteral("Refresh"), settings);
    connect(refresh, &QPushButton::clicked, this, [this] { guarded([this] { RebuildSimpleVerticalMenu(); }); });
    settingsLayout->addWidget(refresh, 0, Qt::AlignLeft);

    PageControl4->addTab(settings, QStringLiteral("Standard Top-Menu"));
    PageControl4->addTab(buildMoreToComeTab(), QStringLiteral("More to Come..."));
    PageControl4->widget(1)->setObjectName(QStringLiteral("TabSheet10"));
    return page;
}

QWidget* TForm1::buildComboBoxTab()
{
    QWidget* page = namedPage(QStringLiteral("TabSheet11"), this);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(2);
    layout->addWidget(makeBanner(QStringLiteral("Panel8"), QStringLiteral("Combo-box menu"), page));
    ComboBox22 = new QComboBox(page);
    ComboBox22->setObjectName(QStringLiteral("ComboBox22"));
    ComboBox22->addItem(toQt(generate::kNoSelection));
    ComboBox22->setCurrentIndex(0);
    // The combo-box tab has no inner tab widget; its settings group sits directly on the page,
    // with ComboBox22 as its item selector.
    m_comboBox = new SettingsGroup<generate::ComboBoxSettings>(
        generate::comboBoxFields(),
        {{"ComboBox10"}, {"ComboBox19", "ComboBox20"}, {"ComboBox21"}, {"LabeledEdit17"}}, ComboBox22,
        QStringLiteral("Selected Item:"), page);
    m_comboBox->box()->setObjectName(QStringLiteral("GroupBox7"));
    layout->addWidget(m_comboBox->box(), 1);
    auto* refresh = makeButton(QStringLiteral("BitBtn31"), QStringLiteral("Refresh"), page);
    connect(refresh, &QPushButton::clicked, this, [this] { guarded([this] { RebuildComboBoxMenu(); }); });
    layout->addWidget(refresh, 0, Qt::AlignLeft);

    le2Selected = new QLineEdit(QStringLiteral("0"), page);
    le2Selected->setObjectName(QStringLiteral("le2Selected"));
    le2Selected->setReadOnly(true);
    le2Selected->setEnabled(false);
    le2Selected->hide();
    return page;
}

QWidget* TForm1::buildPullDownTab()
{
    QWidget* page = namedPage(QStringLiteral("TabSheet12"), this);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    PageControl5 = new QTabWidget(page);
    PageControl5->setObjectName(QStringLiteral("PageControl5"));
    layout->addWidget(PageControl5);

    QWidget* settings = namedPage(QStringLiteral("TabSheet13"), PageControl5);
    auto* settingsLayout = new QVBoxLayout(settings);
    settingsLayout->setContentsMargins(4, 2, 4, 2);
    settingsLayout->setSpacing(2);
    settingsLayout->addWidget(makeBanner(QStringLiteral("Panel9"), QStringLiteral("SIMPLE PULL-DOWN MENU"), settings));
    m_pullDown = new SettingsGroup<generate::PullDownSettings>(
        generate::pullDownFields(),
        {{"ComboBox24"}, {"ComboBox25", "ComboBox26"}, {"ComboBox27"}, {"ComboBox34"}, {"LabeledEdit30"}}, nullptr,
        {}, settings);
    m_pullDown->box()->setObjectName(QStringLiteral("GroupBox8"));
    settingsLayout->addWidget(m_pullDown->box(), 1);
    auto* refresh = makeButton(QStringLiteral("BitBtn41"), QStringLiteral("Refresh"), settings);
    connect(refresh, &QPushButton::clicked, this, [this] { guarded([this] { RebuildPullDown(); }); });
    auto* readMe = makeButton(QStringLiteral("BitBtn49"), QStringLiteral("Read Me !"), settings);
    // Read Me runs BitBtn52Click, the same handler as the how-to button on the pull-down code
    // page.
    connect(readMe, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn52Click(); }); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(refresh);
    buttons->addWidget(readMe);
    buttons->addStretch(1);
    settingsLayout->addLayout(buttons);

    // Edit2 is built hidden, disabled and read-only, and no member keeps a pointer to it.
    auto* unused = new QLineEdit(QStringLiteral("0"), settings);
    unused->setObjectName(QStringLiteral("Edit2"));
    unused->setReadOnly(true);
    unused->setEnabled(false);
    unused->hide();

    // PageControl5 holds this one page, so its index stays 0, and PageControl1Change never reads
    // it.
    PageControl5->addTab(settings, QStringLiteral("Simple Pull-Down Menu"));
    return page;
}

QWidget* TForm1::buildMoreToComeTab()
{
    // The page is parented to the window at first; addTab then reparents it into the inner tab
    // widget.
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("More menu-templates will be added in the future versions of this tool."), page));
    layout->addWidget(new QLabel(QStringLiteral("Do not forget to check our site for updates and more free tools..."), page));
    // The address is shown for the user to note; the button itself does nothing.
    auto* address = new QPushButton(toQt(tools::siteAddress("/navwright/")), page);
    address->setFixedWidth(201);
    layout->addWidget(address);
    layout->addStretch(1);
    return page;
}

QWidget* TForm1::buildCodeTab()
{
    QWidget* page = namedPage(QStringLiteral("TabSheet5"), this);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    PageControl3 = new QTabWidget(page);
    PageControl3->setObjectName(QStringLiteral("PageControl3"));
    layout->addWidget(PageControl3);

    // Code panes keep long lines unwrapped and use the system's fixed-pitch font.
    const auto makePane = [](const QString& name, QWidget* parent) {
        auto* pane = new QPlainTextEdit(parent);
        pane->setObjectName(name);
        pane->setLineWrapMode(QPlainTextEdit::NoWrap);
        pane->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        return pane;
    };
    // Builds the button row under a pane: an optional widget at the left, a stretch, then the
    // optional copy button and the save button at the right.
    const auto makeStrip = [this](QPushButton* copy, QPushButton* save, QWidget* leftExtra) {
        auto* strip = new QHBoxLayout;
        if (leftExtra)
            strip->addWidget(leftExtra);
        strip->addStretch(1);
        if (copy)
            strip->addWidget(copy);
        strip->addWidget(save);
        Q_UNUSED(this);
        return strip;
    };
    const auto wire = [this](QPushButton* button, void (TForm1::*handler)()) {
        connect(button, &QPushButton::clicked, this, [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    };

    QWidget* codePage = namedPage(QStringLiteral("TabSheet6"), PageControl3);
    auto* codeLayout = new QVBoxLayout(codePage);
    auto* headGroup = new QGroupBox(QStringLiteral(" CSS/JS Code (to be plased between <HEAD> and </HEAD> tags): "), codePage);
    Memo1 = makePane(QStringLiteral("Memo1"), headGroup);
    (new QVBoxLayout(headGroup))->addWidget(Memo1);
    auto* bodyGroup = new QGroupBox(QStringLiteral(" Menu Code (to be placed between <BODY> and </BODY>):"), codePage);
    Memo2 = makePane(QStringLiteral("Memo2"), bodyGroup);
    (new QVBoxLayout(bodyGroup))->addWidget(Memo2);
    auto* copyHead = makeButton(QStringLiteral("BitBtn13"), QStringLiteral("Copy to Clipboard"), codePage);
    auto* saveHead = makeButton(QStringLiteral("BitBtn14"), QStringLiteral("Save to File"), codePage);
    auto* copyBody = makeButton(QStringLiteral("BitBtn16"), QStringLiteral("Copy to Clipboard"), codePage);
    auto* saveBody = makeButton(QStringLiteral("BitBtn15"), QStringLiteral("Save to File"), codePage);
    codeLayout->addWidget(headGroup, 1);
    codeLayout->addLayout(makeStrip(copyHead, saveHead, nullptr));
    codeLayout->addWidget(bodyGroup, 1);
    codeLayout->addLayout(makeStrip(copyBody, saveBody, nullptr));
    PageControl3->addTab(codePage, QStringLiteral("Menu Code:"));

    QWidget* pagePage = namedPage(QStringLiteral("TabSheet7"), PageControl3);
    auto* pageLayout = new QVBoxLayout(pagePage);
    auto* pageGroup = new QGroupBox(QStringLiteral(" New XHTML File: "), pagePage);
    Memo3 = makePane(QStringLiteral("Memo3"), pageGroup);
    (new QVBoxLayout(pageGroup))->addWidget(Memo3);
    auto* copyPage = makeButton(QStringLiteral("BitBtn17"), QStringLiteral("Copy to Clipboard"), pagePage);
    auto* savePage = makeButton(QStringLiteral("BitBtn18"), QStringLiteral("Save to File"), pagePage);
    pageLayout->addWidget(pageGroup, 1);
    pageLayout->addLayout(makeStrip(copyPage, savePage, nullptr));
    PageControl3->addTab(pagePage, QStringLiteral("XHTML File:"));

    QWidget* hoverPage = namedPage(QStringLiteral("TabSheet14"), PageControl3);
    auto* hoverLayout = new QVBoxLayout(hoverPage);
    auto* hoverGroup = new QGroupBox(
        QStringLiteral(" csshover2.htc  -- THIS FILE MUST BE UPLOADED ON THE SERVER ALONG WITH THE HTML AND CSS FILES !!! "),
        hoverPage);
    hoverGroup->setObjectName(QStringLiteral("GroupBox9"));
    Memo4 = makePane(QStringLiteral("Memo4"), hoverGroup);
    // The hover script pane is read-only and filled only here; crlfToPane turns the script's CR LF
    // breaks into the line feeds the pane expects.
    Memo4->setReadOnly(true);
    Memo4->setPlainText(crlfToPane(generate::hoverScript()));
    (new QVBoxLayout(hoverGroup))->addWidget(Memo4);
    auto* howTo = makeButton(QStringLiteral("BitBtn52"), QStringLiteral("HOW TO IMPLEMENT THE PULL-DOWN MENU"), hoverPage);
    auto* saveHover = makeButton(QStringLiteral("BitBtn50"), QStringLiteral("Save to File"), hoverPage);
    hoverLayout->addWidget(hoverGroup, 1);
    hoverLayout->addLayout(makeStrip(nullptr, saveHover, howTo));
    PageControl3->addTab(hoverPage, QStringLiteral("Pull-Down Menu Only"));

    // Each code-tab button reaches its handler through guarded, like the other commands.
    wire(copyHead, &TForm1::BitBtn13Click);
    wire(saveHead, &TForm1::BitBtn14Click);
    wire(copyBody, &TForm1::BitBtn16Click);
    wire(saveBody, &TForm1::BitBtn15Click);
    wire(copyPage, &TForm1::BitBtn17Click);
    wire(savePage, &TForm1::BitBtn18Click);
    wire(saveHover, &TForm1::BitBtn50Click);
    wire(howTo, &TForm1::BitBtn52Click);
    return page;
}

// Puts the window into its starting state, once the frame and menu exist.
void TForm1::FormCreate()
{
    {
        // Blocking signals keeps this switch to the first tab from running PageControl1Change
        // while the window is still being set up.
        const QSignalBlocker block(PageControl1);
        PageControl1->setCurrentIndex(0);
    }
    // FirstShow lets FormShow select the first row on the first show only.
    FirstShow = true;
    connectSettingsGroups();
    // clearlists only points the preview at about:blank.
    clearlists();
    // The freshly loaded start structure counts as saved, so closing straight away asks nothing.
    StructureSaved = true;
}

void TForm1::showEvent(QShowEvent* event)
{
    // The base class handles the show first. FormShow then runs through guarded on every show and
    // returns early after the first one.
    QMainWindow::showEvent(event);
    guarded([this] { FormShow(); });
}

void TForm1::FormShow()
{
    if (!FirstShow)
        return;
    // Row 0 is selected from code, and by the rule at the list connections that does not run
    // ListBox1Click, so it is called directly next.
    selectRow(0);
    ListBox1Click();
    // FirstShow is cleared last, so if selectRow or ListBox1Click throws, the next show tries
    // again.
    FirstShow = false;
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // canClose starts true, so the window closes unless FormCloseQuery returns false.
    bool canClose = true;
    guarded([&] { canClose = FormCloseQuery(); });
    if (canClose)
        event->accept();
    else
        event->ignore();
}

bool TForm1::FormCloseQuery()
{
    if (StructureSaved)
        return true;
    const bool save = m_dialogs.askYesNo(
        this, QStringLiteral("Confirm"),
        QStringLiteral("Menu structure not saved. Do you want to save file now?\r\n(Click \"Yes\" to save or \"No\" "
                       "to quit without saving menu structure...)"));
    // No quits without saving; Yes tries to save and keeps the window open.
    if (!save)
        return true;
    // The window stays open either way: after a successful save the next close goes through quietly.
    guarded([this] { BitBtn45Click(); });
    return false;
}

void TForm1::BitBtn20Click()
{
    // close() goes through closeEvent, so the unsaved-structure question is asked here too, as it
    // is for the Exit menu entry.
    close();
}

// Picks what the preview shows for the current top tab. The horizontal and vertical tabs rebuild
// their menu only while their settings page, index 0, is showing, and show the blank page on More
// to Come. Combo-box and pull-down always rebuild. Menu Items, the code tab and no tab at all get
// the blank page. For example, switching to Vertical Menu while PageControl4 is on page 1 leaves
// the preview blank.
void TForm1::PageControl1Change()
{
    switch (PageControl1->currentIndex()) {
    case 1:
        if (PageControl2->currentIndex() == 0)
            RebuildSimpleMenu();
        else
            WBLoadHTML(WebBrowser1, kBlankPage);
        break;
    case 2:
        if (PageControl4->currentIndex() == 0)
            RebuildSimpleVerticalMenu();
        else
            WBLoadHTML(WebBrowser1, kBlankPage);
        break;
    case 3:
        RebuildComboBoxMenu();
        break;
    case 4:
        RebuildPullDown();
        break;
    default:
        WBLoadHTML(WebBrowser1, kBlankPage);
        break;
    }
}

namespace {
// Changes a tab without emitting currentChanged. A command can then set both the top and inner
// tabs and run PageControl1Change once for the final state.
void selectTab(QTabWidget* tabs, int index)
{
    const QSignalBlocker block(tabs);
    tabs->setCurrentIndex(index);
}
} // namespace

void TForm1::MenuItems1Click()
{
    selectTab(PageControl1, 0);
    PageControl1Change();
}

void TForm1::MenuSettings1Click()
{
    selectTab(PageControl1, 1);
    selectTab(PageControl2, 0);
    PageControl1Change();
}

void TForm1::VerticalMenu1Click()
{
    selectTab(PageControl1, 2);
    selectTab(PageControl4, 0);
    PageControl1Change();
}

void TForm1::ComboBoxMenu1Click()
{
    selectTab(PageControl1, 3);
    PageControl1Change();
}

void TForm1::PullDownMenu1Click()
{
    selectTab(PageControl1, 4);
    // The pull-down command also turns the code tab back to its first page, as "Menu Code" does.
    selectTab(PageControl3, 0);
    PageControl1Change();
}

void TForm1::MenuCode1Click()
{
    selectTab(PageControl1, 5);
    selectTab(PageControl3, 0);
    PageControl1Change();
}

void TForm1::clearlists()
{
    WebBrowser1->setUrl(QUrl(QStringLiteral("about:blank")));
}

// Puts HTML text into the preview. It first waits for any load in progress, processing events in
// slices of at most 50 ms; after kWaitForPreviewMs of waiting it shows about:blank and returns.
// Line breaks are then made uniform: CR LF and lone CR become LF, every LF becomes CR LF, and a
// final CR LF is added if missing, so "a\rb\r\nc" becomes "a\r\nb\r\nc\r\n". Any exception leaves
// the preview on about:blank.
void TForm1::WBLoadHTML(QWebEngineView* browser, const QString& html)
{
    // A page that is not a PreviewPage gives null, and then there is no waiting.
    auto* page = qobject_cast<PreviewPage*>(browser->page());
    try {
        // Wait for a load in progress to settle, as a document cannot be replaced while it is loading;
        // a view that never settles gets the blank page instead.
        QElapsedTimer waited;
        waited.start();
        while (page && page->isLoading()) {
            if (waited.elapsed() > kWaitForPreviewMs) {
                browser->setUrl(QUrl(QStringLiteral("about:blank")));
                return;
            }
            // Events, including user input and other handlers, are processed while waiting.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        QString text = html;
        // Folding everything to LF first keeps existing CR LF pairs from being doubled by the next
        // step.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        if (!text.endsWith(QStringLiteral("\r\n")))
            text += QStringLiteral("\r\n");
        // The text is loaded with about:blank as its base URL.
        browser->setHtml(text, QUrl(QStringLiteral("about:blank")));
    } catch (...) {
        browser->setUrl(QUrl(QStringLiteral("about:blank")));
    }
}
