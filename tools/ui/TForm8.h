#pragma once
// The update check: asks the maker's site for the newest version number each time the dialog comes up,
// and offers the download page and the "What's New?" page when the site has a newer version.
#include "app/DialogService.h"
#include "tools/HttpClient.h"

#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

class TForm8 : public QDialog
{
    Q_OBJECT

public:
    // Shows `page` (a web address here) in the help viewer under `title`, modally over `owner`.
    using HelpViewer = std::function<void(const QString& page, const QString& title, QWidget* owner)>;

    TForm8(DialogService& dialogs, const QString& workFolder, QWidget* parent);

    void setHelpViewer(HelpViewer viewer) { m_helpViewer = std::move(viewer); }

    // The program keeps the defaults (10 s to connect, 15 s without data); tests shorten them.
    void setTimeLimits(const tools::HttpClient::Limits& limits) { m_limits = limits; }
    const tools::HttpClient::Limits& timeLimits() const { return m_limits; }

    // "temp.tmp" in the work folder: the downloaded answer, removed when the dialog closes.
    QString answerFilePath() const;

    // Handlers.
    void FormShow();  // one whole check
    void FormClose(); // removes the answer file
    void BitBtn1Click();
    void BitBtn6Click();
    void BitBtn2Click();
    // Downloads the answer and sets the outcome; throws on every failure.
    void CheckVersion();
    void DownloadProgress(qint64 progress, qint64 progressMax);

    // Status texts, one for each state of the dialog.
    static QString checkingText();
    static QString newerText();
    static QString noNewerText();
    static QString failedText();

    // Controls (object names as the program's description names them).
    QLabel* Label1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // What's New?
    QPushButton* BitBtn6 = nullptr; // Get the new version
    QPushButton* BitBtn2 = nullptr; // Close

signals:
    // Emitted when a check has reached its outcome.
    void checkFinished();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void showFailure();

    DialogService& m_dialogs;
    QString m_workFolder;
    HelpViewer m_helpViewer;
    tools::HttpClient::Limits m_limits;
    bool m_checking = false;
};
