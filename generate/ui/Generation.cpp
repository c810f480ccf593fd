// The main window's generators, the shared frame they feed and the events that start them.
#include "app/KeyDownFilter.h"
#include "app/QtText.h"
#include "app/TForm1.h"
#include "export/TextFile.h"
#include "generate/ColourValue.h"
#include "generate/Templates.h"
#include "generate/ui/PreviewPage.h"
#include "generate/ui/SettingsGroup.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QWebEngineView>

namespace {
const QString kRefreshPrompt = QStringLiteral("<html><body>Click \"Refresh\" to reload...</body></html>");

// Refills a "Selected Item:" drop-down from code and makes the stored position current, or none when
// the position lies beyond the entries. No handler of the drop-down runs.
void refillSelector(QComboBox* selector, const generate::Selector& entries, std::size_t stored)
{
    const QSignalBlocker block(selector);
    QStringList captions;
    captions.reserve(static_cast<qsizetype>(entries.entries.size()));
    for (const std::string& entry : entries.entries)
        captions << toQt(entry);
    selector->clear();
    selector->addItems(captions);
    selector->setCurrentIndex(stored < entries.entries.size() ? static_cast<int>(stored) : -1);
}

// The stored position of a selector: only the selector's own handler writes it, always as a whole number.
std::size_t storedPosition(const QLineEdit* field)
{
    bool ok = false;
    const qulonglong value = field->text().toULongLong(&ok);
    return ok ? static_cast<std::size_t>(value) : 0;
}

// Writes the chosen selector entry's position; the field's change handler runs only when it changes.
void storeChoice(const QComboBox* selector, QLineEdit* field)
{
    const QString position = QString::number(std::max(selector->currentIndex(), 0));
    if (field->text() != position)
        field->setText(position);
}
} // namespace

template <typename S>
static void wireGroup(TForm1* form, SettingsGroup<S>* group, void (TForm1::*generator)(),
                      KeyDownFilter* refreshPrompt)
{
    for (QComboBox* combo : group->comboBoxes()) {
        QObject::connect(combo, &QComboBox::activated, form,
                         [form, generator] { form->guarded([form, generator] { (form->*generator)(); }); });
        refreshPrompt->watch(combo);
        refreshPrompt->watch(combo->lineEdit());
    }
    for (QLineEdit* edit : group->lineEdits())
        if (edit->objectName() != QLatin1String("LabeledEdit29"))
            refreshPrompt->watch(edit);
    for (const auto& [button, field] : group->colourButtons()) {
        QObject::connect(button, &QPushButton::clicked, form, [form, field = field, generator] {
            form->guarded([form, field, generator] {
                field->setText(form->PickColor(field->text()));
                (form->*generator)();
            });
        });
    }
}

void TForm1::connectSettingsGroups()
{
    auto* refreshPrompt = new KeyDownFilter([this] { guarded([this] { LabeledEdit1KeyDown(); }); }, false, this);
    wireGroup(this, m_horizontal, &TForm1::RebuildSimpleMenu, refreshPrompt);
    wireGroup(this, m_vertical, &TForm1::RebuildSimpleVerticalMenu, refreshPrompt);
    wireGroup(this, m_comboBox, &TForm1::RebuildComboBoxMenu, refreshPrompt);
    wireGroup(this, m_pullDown, &TForm1::RebuildPullDown, refreshPrompt);

    // A key in the last pull-down colour field opens the colour dialog instead of being typed.
    auto* colourKey = new KeyDownFilter([this] { guarded([this] { LabeledEdit29KeyDown(); }); }, true, this);
    colourKey->watch(findChild<QLineEdit*>(QStringLiteral("LabeledEdit29")));

    connect(ComboBox1, &QComboBox::activated, this, [this] { guarded([this] { ComboBox1Select(); }); });
    connect(leSelected, &QLineEdit::textChanged, this, [this] { guarded([this] { leSelectedChange(); }); });
    connect(ComboBox22, &QComboBox::activated, this, [this] { guarded([this] { ComboBox22Select(); }); });
    connect(le2Selected, &QLineEdit::textChanged, this, [this] { guarded([this] { le2SelectedChange(); }); });
}

void TForm1::RebuildSimpleMenu()
{
    const std::size_t stored = storedPosition(leSelected);
    generate::Selector selector = generate::horizontalSelector(items());
    refillSelector(ComboBox1, selector, stored);
    ListBox5 = std::move(selector.itemIndex);
    showGeneratedCode(generate::horizontal(items(), m_horizontal->read(), stored));
}

void TForm1::RebuildSimpleVerticalMenu()
{
    showGeneratedCode(generate::vertical(items(), m_vertical->read()));
}

void TForm1::RebuildComboBoxMenu()
{
    const std::size_t stored = storedPosition(le2Selected);
    refillSelector(ComboBox22, generate::comboBoxSelector(items()), stored);
    showGeneratedCode(generate::comboBox(items(), m_comboBox->read(), stored));
}

void TForm1::RebuildPullDown()
{
    showGeneratedCode(generate::pullDown(items(), m_pullDown->read()));
}

void TForm1::ComboBox1Select()
{
    storeChoice(ComboBox1, leSelected);
}

void TForm1::leSelectedChange()
{
    bool ok = false;
    const qlonglong position = leSelected->text().toLongLong(&ok);
    if (ok && position >= 0 && static_cast<std::size_t>(position) <= items().size())
        RebuildSimpleMenu();
}

void TForm1::ComboBox22Select()
{
    storeChoice(ComboBox22, le2Selected);
}

void TForm1::le2SelectedChange()
{
    bool ok = false;
    const qlonglong position = le2Selected->text().toLongLong(&ok);
    if (ok && position >= 0 && static_cast<std::size_t>(position) <= items().size())
        RebuildComboBoxMenu();
}

void TForm1::showGeneratedCode(const generate::Code& code)
{
    Memo1->clear();
    Memo2->clear();
    Memo3->clear();
    Memo1->setPlainText(crlfToPane(code.head));
    Memo2->setPlainText(crlfToPane(code.body));
    const std::string page = generate::assemblePage(code.head, code.body);
    Memo3->setPlainText(crlfToPane(page));
    writeTempPage(page);
    const QUrl address = QUrl::fromLocalFile(tempPagePath());
    m_preview->setAllowedFile(address);
    WebBrowser1->setUrl(address);
}

void TForm1::writeTempPage(const std::string& page)
{
    files::writeFileReplacing(tempPagePath().toStdU16String(), page);
}

void TForm1::LabeledEdit1KeyDown()
{
    WBLoadHTML(WebBrowser1, kRefreshPrompt);
}

void TForm1::LabeledEdit29KeyDown()
{
    auto* field = findChild<QLineEdit*>(QStringLiteral("LabeledEdit29"));
    field->setText(PickColor(field->text()));
    RebuildPullDown();
}

QString TForm1::PickColor(const QString& oldText)
{
    const std::optional<QColor> colour = m_dialogs.pickColour(this, m_lastColour);
    if (!colour)
        return oldText;
    m_lastColour = *colour;
    return toQt(generate::colourValue(colour->red(), colour->green(), colour->blue()));
}
