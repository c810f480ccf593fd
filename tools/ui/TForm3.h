#pragma once
// The remote header viewer: sends a GET request to the address the user types and lists the response's
// header lines, mainly to see the content type a server gives "csshover2.htc".
#include "app/DialogService.h"
#include "tools/HttpClient.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TForm3 : public QDialog
{
    Q_OBJECT

public:
    TForm3(DialogService& dialogs, QWidget* parent);

    // Handlers.
    void FormShow();
    void BitBtn3Click();
    // Replaces the list by the header lines of the response just read.
    void IdHTTP1HeadersAvailable(const tools::HeaderBlock& headers);
    void BitBtn1Click(); // "OK"

    // The message shown for every failed request.
    static QString errorText();

    // Controls (object names as the program's description names them).
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* BitBtn3 = nullptr; // View HTTP Headers
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* BitBtn20 = nullptr; // OK

    // The dialog's HTTP client; it lives as long as the dialog.
    tools::HttpClient IdHTTP1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();

    DialogService& m_dialogs;
    bool m_requesting = false;
};
