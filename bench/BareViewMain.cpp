// The start-up baseline: the smallest program that shows an embedded web view of the kind the main
// window holds, set up as the program's main() sets up the application, loading "about:blank".
#include <QApplication>
#include <QUrl>
#include <QWebEngineView>

#include <cstdlib>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

int main(int argc, char* argv[])
{
#ifdef Q_OS_UNIX
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
#endif
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QWebEngineView view;
    view.setUrl(QUrl(QStringLiteral("about:blank")));
    view.resize(676, 684);
    view.show();
    return app.exec();
}
