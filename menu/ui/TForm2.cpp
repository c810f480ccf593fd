/*
 * Lays out the modal caption-and-link editor and ties its buttons to the owning TForm1. Both line
 * edits get a filter that folds pasted line breaks into blanks. Each time the dialog is shown,
 * FormShow reads the owner's AddingItem and AddingSubItem flags to decide whether to fill in
 * placeholder text. OK passes the work to the owner's applyItemEditor and then accepts, Cancel
 * rejects, and Help opens the editor help page through the owner.
 */
#include "menu/ui/TForm2.h"

#include "app/ErrorReport.h"
#include "app/TForm1.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// A caption or a link is one line of the structure file: a pasted line break must not get in.
void keepOnOneLine(QLineEdit* field)
{
    QObject::connect(field, &QLineEdit::textChanged, field, [field](const QString& text) {
        if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
            return;
        // "\r\n" is replaced first so that a CRLF pair becomes one blank instead of two. After
        // that, lone CR and LF characters each become one blank.
        QString flat = text;
        flat.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        flat.replace(QLatin1Char('\r'), QLatin1Char(' '));
        flat.replace(QLatin1Char('\n'), QLatin1Char(' '));
        // The flattened text can be shorter than the original, since a CRLF pair becomes a single
        // blank, so the cursor is clamped to the new length.
        const int cursor = std::min(field->cursorPosition(), static_cast<int>(flat.size()));
        // setText fires textChanged again, but the new text has no breaks, so the lambda returns
        // at once on that second call.
        field->setText(flat);
        field->setCursorPosition(cursor);
    });
}
} // namespace

// The owner is both the Qt parent and the object whose flags and methods the dialog uses, so it
// must outlive the dialog.
TForm2::TForm2(TForm1& owner) : QDialog(&owner), m_owner(owner)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Item Info"));
    setWindowFlag(Qt::Tool);
    setModal(true);
    resize(396, 169);

    auto* layout = new QVBoxLayout(this);
    auto* captionLabel = new QLabel(QStringLiteral("Item (Caption):"), this);
    LabeledEdit1 = new QLineEdit(this);
    LabeledEdit1->setObjectName(QStringLiteral("LabeledEdit1"));
    captionLabel->setBuddy(LabeledEdit1);
    auto* linkLabel = new QLabel(QStringLiteral("Link:"), this);
    LabeledEdit2 = new QLineEdit(this);
    LabeledEdit2->setObjectName(QStringLiteral("LabeledEdit2"));
    linkLabel->setBuddy(LabeledEdit2);
    keepOnOneLine(LabeledEdit1);
    keepOnOneLine(LabeledEdit2);
    layout->addWidget(captionLabel);
    layout->addWidget(LabeledEdit1);
    layout->addWidget(linkLabel);
    layout->addWidget(LabeledEdit2);
    layout->addStretch();

    BitBtn2 = new QPushButton(QStringLiteral("Cancel"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn5 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn5->setObjectName(QStringLiteral("BitBtn5"));
    BitBtn5->setDefault(true);
    BitBtn51 = new QPushButton(QStringLiteral("Help"), this);
    BitBtn51->setObjectName(QStringLiteral("BitBtn51"));
    QFont bold = BitBtn51->font();
    bold.setBold(true);
    BitBtn51->setFont(bold);
    // Help and Cancel do not take Enter, so Enter always reaches OK, which is the default button.
    BitBtn51->setAutoDefault(false);
    BitBtn2->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn2);
    buttons->addStretch();
    buttons->addWidget(BitBtn51);
    buttons->addStretch();
    buttons->addWidget(BitBtn5);
    layout->addLayout(buttons);

    // Tab runs caption, link, Cancel, OK, Help, which is not the left-to-right order of the button
    // row.
    setTabOrder(LabeledEdit1, LabeledEdit2);
    setTabOrder(LabeledEdit2, BitBtn2);
    setTabOrder(BitBtn2, BitBtn5);
    setTabOrder(BitBtn5, BitBtn51);

    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    connect(BitBtn51, &QPushButton::clicked, this, [this] { BitBtn51Click(); });
}

void TForm2::showEvent(QShowEvent* event)
{
    // The base handler runs first, then FormShow, so the fields are set up again on every show and
    // not just the first.
    QDialog::showEvent(event);
    FormShow();
}

void TForm2::FormShow()
{
    // When editing an existing item, the fields keep whatever text they already hold.
    if (m_owner.AddingItem) {
        LabeledEdit2->clear();
        LabeledEdit1->setText(m_owner.AddingSubItem ? QStringLiteral("[new sub-menu item]")
                                                    : QStringLiteral("[new item]"));
        LabeledEdit2->setText(QStringLiteral("#"));
    }
    // Selecting all the caption text means the first keystroke replaces the placeholder or the old
    // caption.
    LabeledEdit1->selectAll();
    LabeledEdit1->setFocus();
}

void TForm2::BitBtn5Click()
{
    // The dialog closes with an accepted result once runReported has returned.
    runReported(m_owner.dialogs(), this, [this] { m_owner.applyItemEditor(); });
    accept();
}

void TForm2::BitBtn51Click()
{
    // The help page path is relative, and this dialog is passed as the window to show it from.
    runReported(m_owner.dialogs(), this,
                [this] { m_owner.showHelpPage(QStringLiteral("help/editor.html"), this); });
}
