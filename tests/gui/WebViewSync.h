#pragma once
// Small synchronous helpers around the asynchronous calls of an embedded web view.
#include <QElapsedTimer>
#include <QTest>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <optional>

namespace webview {

// Runs the event loop until `done` holds or `timeoutMs` passes; true when it held.
template <typename Condition>
bool waitUntil(Condition done, int timeoutMs = 15000)
{
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > timeoutMs)
            return false;
        QTest::qWait(10);
    }
    return true;
}

inline std::optional<QVariant> runJavaScript(QWebEnginePage* page, const QString& script, int timeoutMs = 15000)
{
    std::optional<QVariant> result;
    page->runJavaScript(script, [&result](const QVariant& value) { result = value; });
    waitUntil([&] { return result.has_value(); }, timeoutMs);
    return result;
}

inline QString toHtml(QWebEnginePage* page, int timeoutMs = 15000)
{
    std::optional<QString> html;
    page->toHtml([&html](const QString& text) { html = text; });
    waitUntil([&] { return html.has_value(); }, timeoutMs);
    return html.value_or(QString());
}

// Waits until the page has finished loading `url` (any address when empty) and its document is complete.
inline bool waitForPage(QWebEngineView* view, const QUrl& url = {}, int timeoutMs = 15000)
{
    return waitUntil(
        [&] {
            if (!url.isEmpty() && view->url() != url)
                return false;
            const auto state = runJavaScript(view->page(), QStringLiteral("document.readyState"), 2000);
            return state && state->toString() == QLatin1String("complete");
        },
        timeoutMs);
}

// The text of the shown document's body.
inline QString bodyText(QWebEngineView* view)
{
    const auto text = runJavaScript(view->page(), QStringLiteral("document.body ? document.body.innerText : ''"));
    return text ? text->toString() : QString();
}

} // namespace webview
