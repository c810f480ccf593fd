/*
 * Formats error messages and shows them as error boxes titled "Navwright".
 */
#include "app/ErrorReport.h"

QString errorReportText(const QString& message)
{
    // An empty message stays empty; "Disk full" becomes "Disk full.", while "Done!" is left as it
    // is.
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + QLatin1Char('.');
    return message;
}

void reportError(DialogService& dialogs, QWidget* parent, const QString& message)
{
    dialogs.showMessage(parent, DialogService::MessageKind::Error, QStringLiteral("Navwright"),
                        errorReportText(message));
}
