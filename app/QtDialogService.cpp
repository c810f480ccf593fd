/*
 * Implements the dialog service with real Qt widgets. Opening and saving share one helper that
 * builds a QFileDialog from the request and differ only in accept mode. The colour, yes/no and
 * message calls wrap the static or modal Qt dialogs, web addresses go to QDesktopServices, and the
 * program's own dialogs run through their own exec.
 */
#include "app/QtDialogService.h"

#include <QColorDialog>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

QString withDefaultSuffix(const QString& path, const QString& suffix)
{
    // withDefaultSuffix("menu", "nvw") gives "menu.nvw", while "menu.txt" keeps its own extension;
    // an empty path or an empty suffix comes back unchanged.
    if (path.isEmpty() || suffix.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QLatin1Char('.') + suffix;
}

namespace {
std::optional<QString> runFileDialog(QWidget* parent, const DialogService::FileRequest& request,
                                     QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(request.filters);
    // filterIndex counts from 1, so index 2 selects filters[1]; an index of 0 or one past the list
    // leaves the dialog's own choice of filter.
    if (request.filterIndex >= 1 && request.filterIndex <= request.filters.size())
        dialog.selectNameFilter(request.filters.at(request.filterIndex - 1));
    dialog.setDefaultSuffix(request.defaultSuffix);
    // QFileDialog asks before overwriting by default, so the question is switched off only when
    // the request does not ask for it.
    if (!request.confirmOverwrite)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    // A cancelled dialog and an accepted dialog with no selected file both yield nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // The first selected path goes through withDefaultSuffix, which leaves it alone when the
    // dialog already gave it an extension.
    return withDefaultSuffix(dialog.selectedFiles().constFirst(), request.defaultSuffix);
}
} // namespace

std::optional<QString> QtDialogService::openFile(QWidget* parent, const FileRequest& request)
{
    return runFileDialog(parent, request, QFileDialog::AcceptOpen);
}

std::optional<QString> QtDialogService::saveFile(QWidget* parent, const FileRequest& request)
{
    return runFileDialog(parent, request, QFileDialog::AcceptSave);
}

std::optional<QColor> QtDialogService::pickColour(QWidget* parent, const QColor& initial)
{
    // QColorDialog::getColor returns an invalid colour when the user cancels, and that becomes an
    // empty optional.
    const QColor colour = QColorDialog::getColor(initial, parent);
    if (!colour.isValid())
        return std::nullopt;
    return colour;
}

bool QtDialogService::askYesNo(QWidget* parent, const QString& title, const QString& text)
{
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void QtDialogService::showMessage(QWidget* parent, MessageKind kind, const QString& title, const QString& text)
{
    // Plain maps to NoIcon, as does any kind not named here.
    const auto icon = kind == MessageKind::Error         ? QMessageBox::Critical
                      : kind == MessageKind::Warning     ? QMessageBox::Warning
                      : kind == MessageKind::Information ? QMessageBox::Information
                                                         : QMessageBox::NoIcon;
    // The program's messages break lines with CR LF; a label wants plain line feeds.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Only an OK button is offered, and exec blocks until the box is closed.
    QMessageBox box(icon, title, shown, QMessageBox::Ok, parent);
    box.exec();
}

void QtDialogService::openUrl(const QUrl& url)
{
    QDesktopServices::openUrl(url);
}

int QtDialogService::exec(QDialog& dialog)
{
    return dialog.exec();
}
