/*
 * Builds a group box of input widgets from a template's field table and turns their texts back
 * into a settings value. The constructor makes one widget per field, in table order, so
 * m_widgets[i] belongs to fields[i]; colour fields also get a picker button tied to their line
 * edit. It then lays the widgets out in two columns and keeps the lists of line edits, drop-downs
 * and colour buttons for callers to connect. read() walks the same table, writing each widget's
 * current text into the member that field points at.
 */
#pragma once
// The settings group of one template, built from the template's field table: colour fields with their
// buttons, editable drop-downs over the shared choice lists, and plain fields, each under its object
// name and with its default text. read() gives the current texts as the template's settings.
#include "app/QtText.h"
#include "generate/Settings.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <map>

#include <span>
#include <string_view>
#include <utility>
#include <vector>

// Paints a fresh 16 by 16 pixmap of four coloured squares in a black frame on each call.
QIcon colourButtonIcon();

template <typename S>
class SettingsGroup
{
public:
    // Pairs a colour field's picker button with the line edit holding its text, so a handler can
    // write the chosen colour into the right field.
    struct ColourButton
    {
        QPushButton* button;
        QLineEdit* field;
    };

    // `rightRows` lists the object names of the right column row by row; fields not named there go
    // into the left column in table order. `selector` (may be null) heads the right column.
    SettingsGroup(std::span<const generate::SettingField<S>> fields,
                  const std::vector<std::vector<std::string_view>>& rightRows, QWidget* selector,
                  const QString& selectorLabel, QWidget* parent)
        : m_fields(fields)
    {
        // The box exists before any field is made, since makeField parents every widget to it.
        m_box = new QGroupBox(QStringLiteral(" Menu Settings: "), parent);
        // Value-initialised settings supply each field's starting text.
        const S defaults{};
        for (const auto& field : fields)
            m_widgets.push_back(makeField(field, defaults));

        auto* columns = new QHBoxLayout(m_box);
        columns->setContentsMargins(6, 2, 6, 2);
        auto* left = new QGridLayout;
        auto* right = new QVBoxLayout;
        left->setVerticalSpacing(2);
        right->setSpacing(2);
        columns->addLayout(left, 1);
        columns->addSpacing(12);
        columns->addLayout(right, 1);

        int leftRow = 0;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            // Fields named anywhere in rightRows are skipped here and placed by the loop below.
            if (isInRightColumn(rightRows, fields[i].control))
                continue;
            auto* label = new QLabel(toQt(fields[i].label), m_box);
            label->setBuddy(m_widgets[i]);
            left->addWidget(label, leftRow, 0, Qt::AlignRight);
            left->addWidget(m_widgets[i], leftRow, 1);
            // m_buttonOf maps this field's index to its button; only colour fields have an entry,
            // so at() is reached only for them.
            if (fields[i].kind == generate::FieldKind::Colour)
                left->addWidget(m_buttons.at(m_buttonOf[i]).button, leftRow, 2);
            ++leftRow;
        }
        // An empty stretching row below the last field keeps the rows packed at the top.
        left->setRowStretch(leftRow, 1);

        if (selector) {
            auto* row = new QHBoxLayout;
            auto* label = new QLabel(selectorLabel, m_box);
            label->setBuddy(selector);
            row->addWidget(label);
            row->addWidget(selector, 1);
            right->addLayout(row);
        }
        for (const auto& names : rightRows) {
            // A row of several short drop-downs (the border widths) puts each label above its field.
            const bool labelsAbove = names.size() > 2;
            auto* row = new QHBoxLayout;
            for (std::string_view name : names) {
                // A name that matches no field's control name gives index 0, the first field.
                const std::size_t i = indexOf(name);
                auto* label = new QLabel(toQt(fields[i].label), m_box);
                label->setBuddy(m_widgets[i]);
                if (labelsAbove) {
                    auto* cell = new QVBoxLayout;
                    cell->setSpacing(0);
                    cell->addWidget(label);
                    cell->addWidget(m_widgets[i]);
                    row->addLayout(cell);
                } else {
                    row->addWidget(label);
                    row->addWidget(m_widgets[i], 1);
                }
            }
            right->addLayout(row);
        }
        right->addStretch(1);
    }

    QGroupBox* box() const { return m_box; }

    S read() const
    {
        S settings{};
        // Each field's pointer to member picks the settings member to fill; m_fields is a span, so
        // the table it views must outlive this group.
        for (std::size_t i = 0; i < m_fields.size(); ++i)
            settings.*(m_fields[i].value) = fromQt(textOf(m_widgets[i]));
        return settings;
    }

    const std::vector<QLineEdit*>& lineEdits() const { return m_lineEdits; }
    const std::vector<QComboBox*>& comboBoxes() const { return m_comboBoxes; }
    const std::vector<ColourButton>& colourButtons() const { return m_buttons; }

private:
    static bool isInRightColumn(const std::vector<std::vector<std::string_view>>& rows, std::string_view name)
    {
        for (const auto& row : rows)
            for (std::string_view entry : row)
                if (entry == name)
                    return true;
        return false;
    }

    std::size_t indexOf(std::string_view control) const
    {
        for (std::size_t i = 0; i < m_fields.size(); ++i)
            if (m_fields[i].control == control)
                return i;
        return 0;
    }

    static QString textOf(QWidget* widget)
    {
        // A drop-down reports its current text, which may be typed rather than chosen; every other
        // widget makeField creates is a QLineEdit, which the static_cast relies on.
        if (auto* combo = qobject_cast<QComboBox*>(widget))
            return combo->currentText();
        return static_cast<QLineEdit*>(widget)->text();
    }

    QWidget* makeField(const generate::SettingField<S>& field, const S& defaults)
    {
        const QString initial = toQt(defaults.*(field.value));
        if (field.kind == generate::FieldKind::Choice) {
            auto* combo = new QComboBox(m_box);
            combo->setObjectName(toQt(field.control));
            // Editable with NoInsert: the user may type a value outside the list, and pressing
            // Enter does not add it to the list.
            combo->setEditable(true);
            combo->setInsertPolicy(QComboBox::NoInsert);
            for (std::string_view entry : field.choices)
                combo->addItem(toQt(entry));
            // The list opens on the default's own entry; a default that is no entry is shown as text.
            if (const int entry = combo->findText(initial); entry >= 0)
                combo->setCurrentIndex(entry);
            else
                combo->setCurrentText(initial);
            m_comboBoxes.push_back(combo);
            return combo;
        }
        auto* edit = new QLineEdit(initial, m_box);
        edit->setObjectName(toQt(field.control));
        m_lineEdits.push_back(edit);
        if (field.kind == generate::FieldKind::Colour) {
            auto* button = new QPushButton(m_box);
            button->setObjectName(toQt(field.button));
            button->setFixedSize(35, 25);
            button->setIcon(colourButtonIcon());
            button->setToolTip(QStringLiteral("Pick a colour"));
            button->setAccessibleName(QStringLiteral("Pick colour for ") + toQt(field.label));
            // m_widgets.size() is still this field's index, because the constructor pushes the
            // widget only after makeField returns; e.g. the third field maps to button 0 if it is
            // the first colour field.
            m_buttonOf[m_widgets.size()] = m_buttons.size();
            m_buttons.push_back({button, edit});
        }
        return edit;
    }

    // Views the caller's table without copying it; read() and indexOf use it after construction.
    std::span<const generate::SettingField<S>> m_fields;
    QGroupBox* m_box = nullptr;
    std::vector<QWidget*> m_widgets;
    std::vector<QLineEdit*> m_lineEdits;
    std::vector<QComboBox*> m_comboBoxes;
    std::vector<ColourButton> m_buttons;
    std::map<std::size_t, std::size_t> m_buttonOf;
};
