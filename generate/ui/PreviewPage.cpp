/*
 * Marks the page as loading between its own loadStarted and loadFinished signals, and lets
 * main-frame navigation go only to about: or data: URLs or the allowed file.
 */
#include "generate/ui/PreviewPage.h"

PreviewPage::PreviewPage(QObject* parent) : QWebEnginePage(parent)
{
    connect(this, &QWebEnginePage::loadStarted, this, [this] { m_loading = true; });
    connect(this, &QWebEnginePage::loadFinished, this, [this] { m_loading = false; });
}

bool PreviewPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame)
{
    if (!isMainFrame)
        return true;
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("about") || scheme == QLatin1String("data"))
        return true;
    // Query and fragment are dropped before comparing, so the allowed file with an anchor or a
    // query still matches.
    return url.adjusted(QUrl::RemoveFragment | QUrl::RemoveQuery) == m_allowedFile;
}
