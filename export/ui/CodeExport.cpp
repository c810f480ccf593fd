// Copy and save of the code panes and of the hover behaviour file.
#include "app/QtText.h"
#include "app/TForm1.h"
#include "export/TextFile.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

namespace {
constexpr int kHtmlFiles = 1;
constexpr int kCssFiles = 2;

// The pane's lines joined by `lineBreak`. QPlainTextEdit::toPlainText() and its own copy() turn every
// no-break space into a plain blank, which would change a caption's bytes on the way out; the blocks'
// raw text keeps every character. A line separator (Shift+Enter) shows as a line break and is one.
QString paneLines(const QPlainTextEdit* pane, const QString& lineBreak)
{
    QString text;
    for (QTextBlock block = pane->document()->begin(); block.isValid(); block = block.next()) {
        if (block != pane->document()->begin())
            text += lineBreak;
        text += block.text().replace(QChar::LineSeparator, lineBreak);
    }
    return text;
}
} // namespace

void TForm1::copyPane(QPlainTextEdit* pane)
{
    pane->selectAll();
    const QString text = paneLines(pane, QStringLiteral("\n"));
    // An empty pane has nothing selected, and copying nothing leaves the clipboard alone.
    if (text.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(text);
}

void TForm1::exportPane(QPlainTextEdit* pane, int filterIndex, const QString& suffix, bool presetHoverName)
{
    DialogService::FileRequest request;
    request.filters = {QStringLiteral("HTML Files (*.html *.htm)"), QStringLiteral("CSS Files (*.css)"),
                       QStringLiteral("All Files (*)")};
    request.filterIndex = filterIndex;
    request.defaultSuffix = suffix;
    request.confirmOverwrite = true;
    // The dialog's name field outlives each use: set here only for the hover file, whatever the answer.
    if (presetHoverName)
        SaveDialog1FileName = QStringLiteral("csshover2.htc");
    request.fileName = SaveDialog1FileName;
    const auto path = m_dialogs.saveFile(this, request);
    if (!path)
        return;
    // An accepted dialog keeps the chosen path even when the write below fails.
    SaveDialog1FileName = *path;
    files::writeFileReplacing(path->toStdU16String(), fromQt(paneLines(pane, QStringLiteral("\r\n"))));
}

void TForm1::BitBtn13Click()
{
    copyPane(Memo1);
}

void TForm1::BitBtn16Click()
{
    copyPane(Memo2);
}

void TForm1::BitBtn17Click()
{
    copyPane(Memo3);
}

void TForm1::BitBtn14Click()
{
    exportPane(Memo1, kCssFiles, QStringLiteral("css"), false);
}

void TForm1::BitBtn15Click()
{
    exportPane(Memo2, kHtmlFiles, QStringLiteral("html"), false);
}

void TForm1::BitBtn18Click()
{
    exportPane(Memo3, kHtmlFiles, QStringLiteral("html"), false);
}

void TForm1::BitBtn50Click()
{
    exportPane(Memo4, kHtmlFiles, QStringLiteral("htc"), true);
}
