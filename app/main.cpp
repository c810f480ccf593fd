#include "app/QtDialogService.h"
#include "app/TForm1.h"
#include "app/WorkFolder.h"

#include <QApplication>

#include <cstdio>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {
// The embedded browser refuses to start as root with its sandbox on; turn it off there, and only there.
void allowBrowserAsRoot()
{
#ifdef Q_OS_UNIX
    if (geteuid() == 0) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        std::fputs("navwright: running as root, so the embedded browser's sandbox is turned off\n", stderr);
    }
#endif
}
} // namespace

int main(int argc, char* argv[])
{
    allowBrowserAsRoot();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Navwright"));
    QApplication::setApplicationVersion(QStringLiteral(NAVWRIGHT_VERSION));

    const QString programFolder = QCoreApplication::applicationDirPath();
    QtDialogService dialogs;
    TForm1 mainWindow(dialogs, {programFolder, chooseWorkFolder(programFolder)});
    mainWindow.show();
    return app.exec();
}
