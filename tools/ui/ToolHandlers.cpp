// The main window's help, About, web link and online tool commands.
#include "app/QtText.h"
#include "app/TForm1.h"
#include "tools/Site.h"
#include "tools/ui/TForm3.h"
#include "tools/ui/TForm8.h"
#include "tools/ui/ThelpDialog.h"

#include <QStringList>
#include <QUrl>

namespace {

// Builds the About text by joining the lines with CRLF, so each empty QString becomes a blank line
// and the last empty entry leaves a trailing line break.
QString aboutText()
{
    return QStringList{
        QStringLiteral("Navwright " NAVWRIGHT_VERSION),
        QString(),
        QStringLiteral("Copyright (C) The Navwright authors. All rights reserved."),
        QString(),
        QStringLiteral(" "),
        QStringLiteral(
            "IN NO EVENT SHALL THE AUTHORS OF NAVWRIGHT BE LIABLE FOR ANY DAMAGES WHATSOEVER, INCLUDING "
            "LOST PROFITS, LOST SAVINGS OR OTHER INCIDENTAL OR CONSEQUENTIAL DAMAGES, WHETHER ARISING "
            "FROM IMPAIRED OR LOST DATA, SOFTWARE OR COMPUTER FAILURE OR ANY OTHER CAUSE, OR FOR ANY "
            "OTHER CLAIM BY THE USER OR FOR ANY THIRD PARTY CLAIM"),
        QString(),
    }
        .join(QStringLiteral("\r\n"));
}

// Wraps the address that tools::siteAddress builds for a site path such as "/forum" in a QUrl.
QUrl sitePage(std::string_view path)
{
    return QUrl(toQt(tools::siteAddress(path)));
}

} // namespace

// Reuses the one shared helpDialog, so HelpPage must be set before exec for the viewer to load the
// right page on show.
void TForm1::showHelpPage(const QString& page, QWidget* owner)
{
    // The viewer is application-modal, so it stays above whichever window asked for it.
    Q_UNUSED(owner);
    helpDialog->setWindowTitle(QStringLiteral("Help Info"));
    // The page takes the form the header describes: relative to the executable's folder with
    // forward slashes, or a full web address.
    helpDialog->HelpPage = page;
    m_dialogs.exec(*helpDialog);
}

void TForm1::BitBtn51Click()
{
    showHelpPage(QStringLiteral("help/step-by-step.html"), this);
}

void TForm1::BitBtn52Click()
{
    showHelpPage(QStringLiteral("help/pull-down.html"), this);
}

// The About box is an information message rather than a dialog of its own.
void TForm1::BitBtn21Click()
{
    m_dialogs.showMessage(this, DialogService::MessageKind::Information, QStringLiteral("Information"),
                          aboutText());
}

void TForm1::BitBtn48Click()
{
    m_dialogs.exec(*Form8);
}

void TForm1::CheckMIMEtype1Click()
{
    m_dialogs.exec(*Form3);
}

// Each web link goes through the same site address builder, so only the path differs.
void TForm1::BitBtn22Click()
{
    m_dialogs.openUrl(sitePage("/navwright/"));
}

void TForm1::objectForum1TMenuItem1Click()
{
    m_dialogs.openUrl(sitePage("/forum"));
}

void TForm1::ContactUs1Click()
{
    m_dialogs.openUrl(sitePage("/contact.html"));
}

void TForm1::Feedback1Click()
{
    m_dialogs.openUrl(sitePage("/navwright/support_this_tool.html"));
}
