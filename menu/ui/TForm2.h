#pragma once
// The item editor: a caption and a link, typed for a new item or to change the selected one.
#include <QDialog>

class QLineEdit;
class QPushButton;
class TForm1;

class TForm2 : public QDialog
{
    Q_OBJECT

public:
    explicit TForm2(TForm1& owner);

    void FormShow();
    void BitBtn5Click();
    void BitBtn51Click();

    QLineEdit* LabeledEdit1 = nullptr; // caption
    QLineEdit* LabeledEdit2 = nullptr; // link
    QPushButton* BitBtn2 = nullptr;    // Cancel
    QPushButton* BitBtn5 = nullptr;    // OK
    QPushButton* BitBtn51 = nullptr;   // Help

protected:
    void showEvent(QShowEvent* event) override;

private:
    TForm1& m_owner;
};
