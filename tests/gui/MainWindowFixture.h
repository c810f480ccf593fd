#pragma once
// A main window on a scripted dialog service, writing its scratch files into a fresh temporary folder.
#include "ScriptedDialogs.h"
#include "app/TForm1.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

struct MainWindowFixture
{
    QTemporaryDir folder;
    ScriptedDialogs dialogs;
    std::unique_ptr<TForm1> form;

    TForm1& open()
    {
        // The help pages are read from the source tree, as they would be from beside the executable.
        QDir programFolder(QStringLiteral(HELP_SOURCE_DIR));
        programFolder.cdUp();
        form = std::make_unique<TForm1>(dialogs, TForm1::Environment{programFolder.path(), folder.path()});
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            qWarning("main window not exposed");
        return *form;
    }

    template <typename W>
    W* child(const char* name) const
    {
        W* widget = form->findChild<W*>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no widget named %s", name);
        return widget;
    }

    QString tempPage() const { return QDir(folder.path()).filePath(QStringLiteral("temp.html")); }
};

// Chooses entry `index` from a drop-down's list as the user does: open the list, pick, confirm.
inline void chooseEntry(QComboBox* combo, int index)
{
    combo->setFocus();
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    QTest::qWait(1);
    list->setCurrentIndex(combo->model()->index(index, combo->modelColumn()));
    QTest::keyClick(list, Qt::Key_Return);
}

inline QString paneText(QPlainTextEdit* pane)
{
    QString text = pane->toPlainText();
    return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}
