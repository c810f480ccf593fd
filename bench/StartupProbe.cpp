// Linked into both start-up programs: reports the moment the first window is painted and its embedded
// view has finished its first load, with the peak memory so far, and then ends the program. It hooks in
// when the application object is made, so the window is built by the program's own unchanged main().
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWebEngineView>
#include <QWidget>

#include <chrono>
#include <cstdio>

namespace {

// Peak resident memory of this process in kB; 0 where the system does not tell.
long peakMemoryKb()
{
    // Read with the C library: the file reports a size of 0, which QFile takes for an empty file.
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return 0;
    long peak = 0;
    char line[256];
    while (std::fgets(line, sizeof line, status)) {
        if (std::sscanf(line, "VmHWM: %ld", &peak) == 1)
            break;
    }
    std::fclose(status);
    return peak;
}

class StartupProbe : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_reported)
            return false;
        if (event->type() == QEvent::Show && !m_window) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && widget->isWindow())
                watch(widget);
        } else if (event->type() == QEvent::Paint && m_window && !m_painted && paintsInWindow(watched)) {
            // The paint event arrives before the window draws; count it once it has been handled.
            QTimer::singleShot(0, this, [this] {
                m_painted = true;
                reportWhenReady();
            });
        }
        return false;
    }

private:
    bool paintsInWindow(QObject* watched) const
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        return widget && widget->window() == m_window;
    }

    void watch(QWidget* window)
    {
        m_window = window;
        // The main window's preview is WebBrowser1; the help viewer it owns holds a view of its own.
        auto* view = qobject_cast<QWebEngineView*>(window);
        if (!view)
            view = window->findChild<QWebEngineView*>(QStringLiteral("WebBrowser1"));
        if (!view) {
            std::fputs("startup probe: the first window holds no web view\n", stderr);
            std::exit(1);
        }
        connect(view, &QWebEngineView::loadFinished, this, [this] {
            m_loaded = true;
            reportWhenReady();
        });
    }

    void reportWhenReady()
    {
        if (m_reported || !m_loaded || !m_painted)
            return;
        m_reported = true;
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        std::printf("READY %lld %ld\n",
                    static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()),
                    peakMemoryKb());
        std::fflush(stdout);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }

    QWidget* m_window = nullptr;
    bool m_loaded = false;
    bool m_painted = false;
    bool m_reported = false;
};

void installStartupProbe()
{
    qApp->installEventFilter(new StartupProbe(qApp));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installStartupProbe)
