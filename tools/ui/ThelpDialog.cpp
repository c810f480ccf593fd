#include "tools/ui/ThelpDialog.h"

#include <QDir>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QWebEngineView>

ThelpDialog::ThelpDialog(const QString& programFolder, QWidget* parent)
    : QDialog(parent), m_programFolder(programFolder)
{
    setObjectName(QStringLiteral("helpDialog"));
    setWindowTitle(QStringLiteral("Help Info"));
    setModal(true);
    resize(727, 489);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    WebBrowser1 = new QWebEngineView(this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    layout->addWidget(WebBrowser1, 1);

    auto* strip = new QHBoxLayout();
    strip->setContentsMargins(8, 6, 8, 8);
    strip->addStretch();
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    strip->addWidget(BitBtn1);
    layout->addLayout(strip);

    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}

QUrl ThelpDialog::helpAddress() const
{
    // Any other text is taken as a path. A relative one such as "help/index.html" resolves against
    // the program folder, and absoluteFilePath keeps an absolute one as it is.
    if (HelpPage.startsWith(QLatin1String("http://")))
        return QUrl(HelpPage);
    // The executable's folder, not the working directory: the program may be started from anywhere.
    return QUrl::fromLocalFile(QDir(m_programFolder).absoluteFilePath(HelpPage));
}

void ThelpDialog::FormShow()
{
    WebBrowser1->setUrl(helpAddress());
}

void ThelpDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    if (const QScreen* shownOn = screen())
        move(shownOn->availableGeometry().center() - rect().center());
    FormShow();
}
