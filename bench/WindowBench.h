#pragma once
// Helpers for the benchmarks that drive the real main window: the application set up as the program's
// own main() does, waits for the preview's next finished load and for the item list's next paint.
#include "app/TForm1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QObject>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace bench {

constexpr int kWaitLimitMs = 20000;

// Runs `trigger` and then the event loop until `view` reports a finished load; false on a timeout.
template <typename Trigger> bool loadAfter(QWebEngineView* view, Trigger&& trigger)
{
    bool finished = false;
    QEventLoop loop;
    const auto connection = QObject::connect(view, &QWebEngineView::loadFinished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(kWaitLimitMs, &loop, &QEventLoop::quit);
    trigger();
    if (!finished)
        loop.exec();
    QObject::disconnect(connection);
    return finished;
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget* widget) : QObject(widget) { widget->installEventFilter(this); }
    int count() const { return m_count; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_count;
        return false;
    }

private:
    int m_count = 0;
};

// Runs `action`, then processes events until the watched widget has painted once more (so the user
// sees the result); returns the seconds that took, or a negative value when no paint came.
template <typename Action> double untilPainted(PaintCounter& paints, Action&& action)
{
    const int before = paints.count();
    QElapsedTimer timer;
    timer.start();
    action();
    while (paints.count() == before) {
        if (timer.elapsed() > kWaitLimitMs)
            return -1.0;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return static_cast<double>(timer.nsecsElapsed()) * 1e-9;
}

// Lets everything queued (layouts, paints, the browser's messages) settle before the next measurement.
inline void settle(int ms = 50)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

[[noreturn]] inline void fail(const char* what)
{
    std::fprintf(stderr, "benchmark failed: %s\n", what);
    std::exit(1);
}

// Shows the main window and waits until it is on screen and its preview has loaded its first page.
inline void showAndSettle(TForm1& form)
{
    if (!loadAfter(form.WebBrowser1, [&] { form.show(); }))
        fail("the preview's first page never finished loading");
    if (!QTest::qWaitForWindowExposed(&form))
        fail("the main window was never shown");
}

} // namespace bench
