#pragma once
// The help viewer: shows one page, a help page from the "help" folder beside the executable or a web
// address, in an embedded browser. Callers set the title and HelpPage, then show it modally.
#include <QDialog>
#include <QString>
#include <QUrl>

class QPushButton;
class QWebEngineView;

class ThelpDialog : public QDialog
{
    Q_OBJECT

public:
    ThelpDialog(const QString& programFolder, QWidget* parent);

    // "help/editor.html" (relative to the executable's folder, forward slashes) or "http://...".
    QString HelpPage;

    // Navigates WebBrowser1 to the address HelpPage stands for.
    void FormShow();
    QUrl helpAddress() const;

    // Controls (object names as the program's description names them).
    QWebEngineView* WebBrowser1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // OK

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString m_programFolder;
};
