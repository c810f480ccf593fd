/*
 * Declares the dialog service backed by the real platform. Each DialogService call is overridden
 * to run the matching Qt file, colour or message dialog, QDesktopServices, or the given dialog's
 * own exec. The class holds no data members.
 */
#pragma once
#include "app/DialogService.h"

// The real platform: QFileDialog, QColorDialog, QMessageBox, QDesktopServices.
class QtDialogService : public DialogService
{
public:
    std::optional<QString> openFile(QWidget* parent, const FileRequest& request) override;
    std::optional<QString> saveFile(QWidget* parent, const FileRequest& request) override;
    std::optional<QColor> pickColour(QWidget* parent, const QColor& initial) override;
    bool askYesNo(QWidget* parent, const QString& title, const QString& text) override;
    void showMessage(QWidget* parent, MessageKind kind, const QString& title, const QString& text) override;
    void openUrl(const QUrl& url) override;
    int exec(QDialog& dialog) override;
};
