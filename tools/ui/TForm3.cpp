/*
 * Builds the header viewer dialog around its own HttpClient. The "View HTTP Headers" button sends
 * the typed address through fetchDiscardingBody. The headers handler installed by FormCreate fills
 * Memo1 with each header block as it arrives. The progress handler keeps the dialog painting
 * during the request. Every failure, whatever its cause, ends in the one fixed message from
 * errorText().
 */
#include "tools/ui/TForm3.h"

#include "app/QtText.h"
#include "tools/HeaderLines.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStringList>
#include <QVBoxLayout>

#include <exception>

TForm3::TForm3(DialogService& dialogs, QWidget* parent) : QDialog(parent), m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Get remote file headers ..."));
    setModal(true);
    resize(586, 460);

    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(
        QStringLiteral(
            "Enter the full URL to the file (for example: http://www.example.com/menu/csshover2.htc):"),
        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(Label1);

    auto* addressRow = new QHBoxLayout();
    Edit1 = new QLineEdit(QStringLiteral("http://"), this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    BitBtn3 = new QPushButton(QStringLiteral("View HTTP Headers"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn3->setDefault(true);
    addressRow->addWidget(Edit1, 1);
    addressRow->addWidget(BitBtn3);
    layout->addLayout(addressRow);
    Label1->setBuddy(Edit1);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(Memo1, 1);

    auto* strip = new QHBoxLayout();
    strip->addStretch();
    BitBtn20 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn20->setObjectName(QStringLiteral("BitBtn20"));
    BitBtn20->setAutoDefault(false);
    strip->addWidget(BitBtn20);
    layout->addLayout(strip);

    connect(BitBtn3, &QPushButton::clicked, this, &TForm3::BitBtn3Click);
    connect(BitBtn20, &QPushButton::clicked, this, &TForm3::BitBtn1Click);
    // Runs last because the headers handler writes into Memo1, which must already exist.
    FormCreate();
}

void TForm3::FormCreate()
{
    IdHTTP1.setHeadersHandler(
        [this](const tools::HeaderBlock& headers) { IdHTTP1HeadersAvailable(headers); });
    IdHTTP1.setProgressHandler([](std::int64_t, std::int64_t) {
        // The dialog keeps painting while the request runs; input waits until it is over.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
}

QString TForm3::errorText()
{
    return QStringLiteral(
        "Error opening remote file. Please, check the URL for errors. \r\n\r\nIt must look like "
        "this: \r\n\r\nhttp://www.example.com/menu/csshover2.htc");
}

void TForm3::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimised window. Only
    // shows the program asks for move the dialog and refocus the address.
    if (event->spontaneous())
        return;
    if (const QScreen* shownOn = screen())
        move(shownOn->availableGeometry().topLeft());
    FormShow();
}

void TForm3::FormShow()
{
    Edit1->setFocus();
}

void TForm3::BitBtn3Click()
{
    // A second click during a request returns here. Without this guard it would reach HttpClient's
    // busy check, which throws and would show the error message.
    if (m_requesting)
        return;
    m_requesting = true;
    bool failed = false;
    try {
        // The address goes out as typed: nothing is trimmed and no scheme is added.
        IdHTTP1.fetchDiscardingBody(fromQt(Edit1->text()));
    } catch (const std::exception&) {
        // The exception's text is dropped. A non-2xx answer has already filled Memo1 with its
        // headers before the message appears.
        failed = true;
    }
    m_requesting = false;
    if (failed)
        m_dialogs.showMessage(this, DialogService::MessageKind::Plain, QStringLiteral("Navwright"),
                              errorText());
}

void TForm3::IdHTTP1HeadersAvailable(const tools::HeaderBlock& headers)
{
    QStringList lines;
    for (const std::string& line : tools::displayHeaderLines(headers.lines))
        // Header bytes are not UTF-8 by any rule; Latin-1 shows every byte as one character.
        lines << QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size()));
    // setPlainText replaces the whole list, so when a response brings several header blocks, only
    // the last one stays.
    Memo1->setPlainText(lines.join(QLatin1Char('\n')));
}

void TForm3::BitBtn1Click()
{
    accept();
}
