#pragma once
// The program's default error report: an error that escapes a handler ends that handler and is shown
// in a message box titled "Navwright" with an error icon; the program goes on.
#include "app/DialogService.h"

#include <QString>

#include <exception>
#include <utility>

class QWidget;

// The message as shown: a period is added when the last character's code is above that of ".".
QString errorReportText(const QString& message);

void reportError(DialogService& dialogs, QWidget* parent, const QString& message);

// Runs a handler and reports anything it throws instead of letting it reach the event loop.
template <typename Handler>
void runReported(DialogService& dialogs, QWidget* parent, Handler&& handler)
{
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception& error) {
        reportError(dialogs, parent, QString::fromUtf8(error.what()));
    } catch (...) {
        reportError(dialogs, parent, QStringLiteral("Unknown error"));
    }
}
