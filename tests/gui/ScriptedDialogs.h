#pragma once
// A DialogService for tests: each kind of question takes its answers from a queue prepared by the test,
// and every question asked is logged. A question with no prepared answer fails the test at once.
#include "app/DialogService.h"

#include <QDialog>
#include <QStringList>
#include <QTest>

#include <deque>
#include <functional>
#include <optional>

class ScriptedDialogs : public DialogService
{
public:
    struct Message
    {
        MessageKind kind;
        QString title;
        QString text;
    };

    std::deque<std::optional<QString>> openAnswers;
    std::deque<std::optional<QString>> saveAnswers;
    std::deque<std::optional<QColor>> colourAnswers;
    std::deque<bool> yesNoAnswers;
    // Each acts on the shown dialog (fills fields, clicks buttons) and returns; the dialog's result counts.
    std::deque<std::function<void(QDialog&)>> dialogActions;

    std::vector<FileRequest> openRequests;
    std::vector<FileRequest> saveRequests;
    std::vector<QColor> colourRequests;
    std::vector<QString> questions;
    std::vector<Message> messages;
    std::vector<QUrl> openedUrls;
    QStringList shownDialogs; // object names of the dialogs shown through exec()

    bool unscripted = false; // set when a question came without a prepared answer

    std::optional<QString> openFile(QWidget*, const FileRequest& request) override
    {
        openRequests.push_back(request);
        return take(openAnswers, "open file");
    }

    std::optional<QString> saveFile(QWidget*, const FileRequest& request) override
    {
        saveRequests.push_back(request);
        auto answer = take(saveAnswers, "save file");
        if (answer)
            return withDefaultSuffix(*answer, request.defaultSuffix);
        return answer;
    }

    std::optional<QColor> pickColour(QWidget*, const QColor& initial) override
    {
        colourRequests.push_back(initial);
        return take(colourAnswers, "colour");
    }

    bool askYesNo(QWidget*, const QString&, const QString& text) override
    {
        questions.push_back(text);
        if (yesNoAnswers.empty()) {
            fail("yes/no question: " + text);
            return false;
        }
        const bool answer = yesNoAnswers.front();
        yesNoAnswers.pop_front();
        return answer;
    }

    void showMessage(QWidget*, MessageKind kind, const QString& title, const QString& text) override
    {
        messages.push_back({kind, title, text});
    }

    void openUrl(const QUrl& url) override { openedUrls.push_back(url); }

    int exec(QDialog& dialog) override
    {
        shownDialogs << dialog.objectName();
        if (dialogActions.empty()) {
            fail("dialog " + dialog.objectName());
            return QDialog::Rejected;
        }
        auto action = std::move(dialogActions.front());
        dialogActions.pop_front();
        dialog.setResult(QDialog::Rejected);
        dialog.show();
        QCoreApplication::processEvents();
        action(dialog);
        if (dialog.isVisible())
            dialog.hide();
        return dialog.result();
    }

private:
    template <typename T>
    std::optional<T> take(std::deque<std::optional<T>>& answers, const char* what)
    {
        if (answers.empty()) {
            fail(QString::fromLatin1(what));
            return std::nullopt;
        }
        auto answer = std::move(answers.front());
        answers.pop_front();
        return answer;
    }

    void fail(const QString& what)
    {
        unscripted = true;
        QTest::qFail(qPrintable("unscripted question: " + what), __FILE__, __LINE__);
    }
};
