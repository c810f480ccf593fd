// The main window's generators, the shared frame they feed and the events that start them.
#include "app/KeyDownFilter.h"
#include "app/QtText.h"
#include "app/TForm1.h"
#include "export/TextFile.h"
#include "generate/ColourValue.h"
#include "generate/Templates.h"
#include "generate/ui/PreviewPage.h"
#include "generate/ui/SettingsGroup.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QKeyEvent>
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

// Tells a choice from the list of an editable drop-down from typing in its edit part. Qt also activates
// such a drop-down when the text typed into its edit part matches an entry and the field then loses the
// focus or gets Return: that is typing and must not regenerate. A choice is made in the pop-up list, or
// with the navigation keys or the wheel on the closed drop-down. The filter watches the application's
// events, so it sees each of them before the drop-down, its pop-up and their own filters act on it.
class ListChoices : public QObject
{
public:
    explicit ListChoices(QObject* parent) : QObject(parent)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    void watch(QComboBox* combo)
    {
        m_owner.insert(combo, combo);
        m_owner.insert(combo->view(), combo);
        m_owner.insert(combo->view()->viewport(), combo);
    }

    // Whether the activation of `combo` being handled was a choice from the list; answers once.
    bool take(QComboBox* combo) { return m_fromList.take(combo); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress &&
            type != QEvent::MouseButtonRelease && type != QEvent::Wheel && type != QEvent::FocusOut)
            return false;
        const auto owner = m_owner.constFind(watched);
        if (owner == m_owner.cend())
            return false;
        QComboBox* combo = *owner;
        const bool inList = watched != combo;
        switch (type) {
        case QEvent::ShortcutOverride: // the pop-up takes Return and Enter already at this stage
        case QEvent::KeyPress:
            m_fromList[combo] = inList || isListKey(static_cast<QKeyEvent*>(event)->key());
            break;
        case QEvent::MouseButtonRelease:
            m_fromList[combo] = inList;
            break;
        case QEvent::Wheel:
            m_fromList[combo] = true;
            break;
        default: // FocusOut: leaving the field finishes what was typed
            if (!inList)
                m_fromList[combo] = false;
            break;
        }
        return false;
    }

private:
    static bool isListKey(int key)
    {
        return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown ||
               key == Qt::Key_Home || key == Qt::Key_End;
    }

    QHash<const QObject*, QComboBox*> m_owner;
    QHash<const QComboBox*, bool> m_fromList;
};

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
                      KeyDownFilter* refreshPrompt, ListChoices* listChoices)
{
    for (QComboBox* combo : group->comboBoxes()) {
        listChoices->watch(combo);
        QObject::connect(combo, &QComboBox::activated, form, [form, generator, listChoices, combo] {
            if (listChoices->take(combo))
                form->guarded([form, generator] { (form->*generator)(); });
        });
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
    auto* listChoices = new ListChoices(this);
    wireGroup(this, m_horizontal, &TForm1::RebuildSimpleMenu, refreshPrompt, listChoices);
    wireGroup(this, m_vertical, &TForm1::RebuildSimpleVerticalMenu, refreshPrompt, listChoices);
    wireGroup(this, m_comboBox, &TForm1::RebuildComboBoxMenu, refreshPrompt, listChoices);
    wireGroup(this, m_pullDown, &TForm1::RebuildPullDown, refreshPrompt, listChoices);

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
