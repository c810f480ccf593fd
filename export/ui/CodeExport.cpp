// Copy and save of the code panes and of the hover behaviour file.
#include "app/QtText.h"
#include "app/TForm1.h"
#include "export/TextFile.h"

#include <QPlainTextEdit>

namespace {
constexpr int kHtmlFiles = 1;
constexpr int kCssFiles = 2;
} // namespace

void TForm1::copyPane(QPlainTextEdit* pane)
{
    pane->selectAll();
    pane->copy();
}

void TForm1::exportPane(QPlainTextEdit* pane, int filterIndex, const QString& suffix, bool presetHoverName)
{
    DialogService::FileRequest request;
    request.filters = {QStringLiteral("HTML Files (*.html *.htm)"), QStringLiteral("CSS Files (*.css)"),
                       QStringLiteral("All Files (*)")};
    request.filterIndex = filterIndex;
    request.defaultSuffix = suffix;
    request.confirmOverwrite = true;
    if (presetHoverName)
        SaveDialog1FileName = QStringLiteral("csshover2.htc");
    request.fileName = SaveDialog1FileName;
    const auto path = m_dialogs.saveFile(this, request);
    if (!path)
        return;
    SaveDialog1FileName = *path;
    files::writeFileReplacing(path->toStdU16String(), paneToCrlf(pane->toPlainText()));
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
