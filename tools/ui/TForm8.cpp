/*
 * Builds the version check dialog. Every show the program asks for queues FormShow, which runs one
 * check. CheckVersion downloads the answer into temp.tmp in the work folder, reads the first line
 * and sets the label and buttons. Any exception, or a missing answer file, turns the outcome into
 * the failure text. done() removes the answer file however the dialog closes. "What's New?" opens
 * the help viewer and then checks again, with m_checking refusing a check that starts while
 * another runs.
 */
#include "tools/ui/TForm8.h"

#include "app/QtText.h"
#include "tools/Site.h"
#include "tools/VersionAnswer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <exception>
#include <filesystem>

namespace {

// The answer is one short line. A megabyte leaves room for a padded or chatty page and still stops a
// runaway answer before it fills the disk; the first line is all that is read of it anyway.
constexpr std::uint64_t kLargestAnswer = std::uint64_t{1} << 20;

int clampToInt(qint64 value)
{
    // Fits the 64-bit counters into QProgressBar's int range: negative becomes 0, and above
    // INT_MAX becomes INT_MAX. A total of 0 gives a maximum of 0, which QProgressBar shows as a
    // busy indicator.
    return static_cast<int>(std::clamp<qint64>(value, 0, INT_MAX));
}

} // namespace

TForm8::TForm8(DialogService& dialogs, const QString& workFolder, QWidget* parent)
    : QDialog(parent), m_dialogs(dialogs), m_workFolder(workFolder)
{
    setObjectName(QStringLiteral("Form8"));
    setWindowTitle(QStringLiteral("Version check..."));
    setWindowFlag(Qt::Tool);
    setModal(true);
    resize(339, 175);

    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    QFont larger = Label1->font();
    // The label font is one and a half times the default, for example 9 pt becomes 13.5 pt.
    larger.setPointSizeF(larger.pointSizeF() * 1.5);
    Label1->setFont(larger);
    layout->addWidget(Label1, 1);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();
    layout->addWidget(ProgressBar1);

    BitBtn1 = new QPushButton(QStringLiteral("What's New?"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->hide();
    layout->addWidget(BitBtn1, 0, Qt::AlignHCenter);

    auto* strip = new QHBoxLayout();
    BitBtn6 = new QPushButton(QStringLiteral("Get the new version"), this);
    BitBtn6->setObjectName(QStringLiteral("BitBtn6"));
    BitBtn6->setEnabled(false);
    BitBtn2 = new QPushButton(QStringLiteral("Close"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    strip->addWidget(BitBtn6);
    strip->addStretch();
    strip->addWidget(BitBtn2);
    layout->addLayout(strip);

    connect(BitBtn1, &QPushButton::clicked, this, &TForm8::BitBtn1Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TForm8::BitBtn6Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TForm8::BitBtn2Click);
}

QString TForm8::checkingText()
{
    return QStringLiteral("Downloading Version Info...");
}

QString TForm8::newerText()
{
    return QStringLiteral(
        "New Version Available! Click \"Get the new version\" to visit the download page...");
}

QString TForm8::noNewerText()
{
    return QStringLiteral("No Newer Version Available!");
}

QString TForm8::failedText()
{
    return QStringLiteral("Cannot Download Version Info. Please, try again later. ");
}

QString TForm8::answerFilePath() const
{
    return QDir(m_workFolder).filePath(QStringLiteral("temp.tmp"));
}

void TForm8::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    // Checked once the dialog is up, so that it paints while the request runs.
    QTimer::singleShot(0, this, &TForm8::FormShow);
}

void TForm8::done(int result)
{
    // Every accept, reject or close passes through done(), so the answer file is removed on each
    // path.
    FormClose();
    QDialog::done(result);
}

void TForm8::FormShow()
{
    // Events processed during the request may bring the dialog up again or close it.
    if (m_checking || !isVisible())
        return;
    m_checking = true;

    BitBtn1->hide();
    ProgressBar1->show();
    BitBtn6->setEnabled(false);
    Label1->setText(checkingText());

    // The old answer is removed first so the existence check below sees only this run's download.
    QFile::remove(answerFilePath());
    try {
        CheckVersion();
    } catch (const std::exception&) {
        showFailure();
    }
    // download() removes the file on any failure, so a missing file also counts as a failed check.
    if (!QFileInfo::exists(answerFilePath()))
        showFailure();
    m_checking = false;
    // Emitted after a success and after a failure alike, but not on the early return above.
    emit checkFinished();
}

void TForm8::showFailure()
{
    Label1->setText(failedText());
    ProgressBar1->hide();
}

void TForm8::CheckVersion()
{
    // A fresh client per check takes the current m_limits and a progress handler bound to this
    // dialog.
    tools::HttpClient download;
    download.setLimits(m_limits);
    download.setProgressHandler([this](std::int64_t received, std::int64_t total) {
        DownloadProgress(received, total);
        // The dialog keeps painting and the bar keeps moving; input waits until the check is over.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    // A UTF-16 path keeps non-ASCII work folder names intact when they are handed to
    // std::filesystem.
    const std::filesystem::path answer(answerFilePath().toStdU16String());
    download.download(tools::siteAddress("/navwright/version.php"), answer, kLargestAnswer);
    ProgressBar1->hide();

    // Throws VersionAnswerError when the file cannot be read or its first line is not a number.
    // FormShow catches it and shows the failure text.
    if (tools::answerFileIsNewer(answer)) {
        BitBtn6->setEnabled(true);
        BitBtn1->show();
        Label1->setText(newerText());
    } else {
        BitBtn6->setEnabled(false);
        BitBtn1->hide();
        Label1->setText(noNewerText());
    }
}

void TForm8::DownloadProgress(qint64 progress, qint64 progressMax)
{
    ProgressBar1->setMaximum(clampToInt(progressMax));
    ProgressBar1->setValue(clampToInt(progress));
}

void TForm8::FormClose()
{
    QFile::remove(answerFilePath());
}

void TForm8::BitBtn1Click()
{
    if (m_helpViewer)
        m_helpViewer(toQt(tools::siteAddress("/navwright/whatsnew.html")), QStringLiteral("What's New?"),
                     this);
    // Closing the viewer brings this dialog back to the front, and that starts a new check.
    FormShow();
}

void TForm8::BitBtn6Click()
{
    m_dialogs.openUrl(QUrl(toQt(tools::siteAddress("/navwright/"))));
    // accept() goes through done(), which removes the answer file.
    accept();
}

void TForm8::BitBtn2Click()
{
    reject();
}
