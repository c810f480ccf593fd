#pragma once
// Every question the program asks through the platform goes through this interface: file dialogs,
// the colour dialog, message boxes, opening a web address and running one of our own modal dialogs.
// QtDialogService asks the real platform; tests pass a scripted one.
#include <QColor>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

class QDialog;
class QWidget;

class DialogService
{
public:
    struct FileRequest
    {
        QStringList filters;   // Qt filter strings, e.g. "Navwright Files (*.nvw)"
        int filterIndex = 1;   // the entry shown first, counted from 1
        QString defaultSuffix; // added to a chosen name that has no extension
        QString fileName;      // what the name field shows when the dialog opens
        bool confirmOverwrite = false;
    };

    enum class MessageKind { Plain, Information, Warning, Error }; // Plain: no icon

    virtual ~DialogService() = default;

    // The chosen path, or nothing when the user cancels.
    virtual std::optional<QString> openFile(QWidget* parent, const FileRequest& request) = 0;
    virtual std::optional<QString> saveFile(QWidget* parent, const FileRequest& request) = 0;

    // The accepted colour, or nothing when the user cancels.
    virtual std::optional<QColor> pickColour(QWidget* parent, const QColor& initial) = 0;

    // A Yes/No question; true for Yes.
    virtual bool askYesNo(QWidget* parent, const QString& title, const QString& text) = 0;

    virtual void showMessage(QWidget* parent, MessageKind kind, const QString& title, const QString& text) = 0;

    // Opens a web address in the user's browser.
    virtual void openUrl(const QUrl& url) = 0;

    // Shows one of the program's own dialogs modally and returns its result (QDialog::Accepted or
    // QDialog::Rejected).
    virtual int exec(QDialog& dialog) = 0;
};

// Adds ".suffix" to a chosen file name that has no extension of its own.
QString withDefaultSuffix(const QString& path, const QString& suffix);
